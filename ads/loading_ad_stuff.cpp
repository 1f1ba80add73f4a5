/*
 * Binds the countdown record's members to the names by which scenes and scripts reach them; a
 * string changed here no longer matches scene data that uses the old name.
 */
#include "ads/loading_ad_stuff.h"

#include "platform/ui/widgets.h"

namespace lplate {

void _loadingAdStuff::describe(lp::ClassBuilder<_loadingAdStuff>& c) {
  c.field("_Timer_Panel", &_loadingAdStuff::_Timer_Panel);
  c.field("_BackGround", &_loadingAdStuff::_BackGround);
  c.field("_CountdownDisplay", &_loadingAdStuff::_CountdownDisplay);
  c.field("_CountdownTime", &_loadingAdStuff::_CountdownTime);
  c.field("ShowWhenLoaded", &_loadingAdStuff::ShowWhenLoaded);
  c.field("ShowBackground", &_loadingAdStuff::ShowBackground);
  c.field("PauseTimeScale", &_loadingAdStuff::PauseTimeScale);
}

}  // namespace lplate
