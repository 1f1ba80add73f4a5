#include "frontend/garage_display.h"

#include "core/class_ref.h"
#include "core/store_keys.h"
#include "frontend/main_menu_controller.h"
#include "platform/engine/world.h"
#include "platform/media/audio_source.h"
#include "platform/store/store.h"

namespace lplate {

namespace {

// A garage object holds one child per item and four others (camera, stands,
// ...), so its child count minus 5 is its last item.
constexpr int kNonItemChildren = 5;
constexpr double kPopUpSeconds = 2.0;

lp::Image& image_of(const lp::ObjectRef& object) {
  lp::Image* image = object->get_component<lp::Image>();
  if (!image) lp::raise_fault("thumbnail " + object->path() + " has no Image");
  return *image;
}

MainMenuController& menu() {
  return class_ref(MainMenuController::Intance, "MainMenuController.Intance");
}

lp::Sequence pop_up(lp::ObjectRef popup) {
  popup->set_active(true);
  co_await lp::Wait{kPopUpSeconds};
  popup->set_active(false);
}

}  // namespace

int garage_item_count(Garage garage) {
  return garage == Garage::kCarGarage ? static_cast<int>(kCars.size())
                                      : static_cast<int>(kDrivers.size());
}

void set_garage_arrows(lp::Button& previous, lp::Button& next, int index,
                       const lp::Object& garage) {
  previous.interactable = index != 0;
  next.interactable = index != garage.child_count() - kNonItemChildren;
}

void show_garage_item(const lp::Store& store, Garage garage, int index, lp::Text& price,
                      const lp::ObjectRef& select, const lp::ObjectRef& buy) {
  if (index < 0 || index >= garage_item_count(garage)) return;
  const lp::ObjectRef tag = price.owner().parent();
  bool owned = true;
  if (index == 0) {
    price.text = "Free";
    // Off and on again, so that the tag's own components see it appear.
    tag->set_active(false);
    tag->set_active(true);
  } else {
    const ShopItem& item = shop_item(garage, index);
    owned = is_owned(store, item);
    price.text = owned ? "Purchased" : std::to_string(item.price);
    tag->set_active(true);
  }
  select->set_active(owned);
  buy->set_active(!owned);
}

void highlight_thumbnail(const std::vector<lp::ObjectRef>& thumbnails, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= thumbnails.size()) return;
  for (std::size_t i = 0; i < thumbnails.size(); ++i) {
    image_of(thumbnails[i]).shown = static_cast<int>(i) == index;
  }
}

void show_only(std::span<const lp::ObjectRef> objects, int index) {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    objects[i]->set_active(static_cast<int>(i) == index);
  }
}

std::string balance_text(const lp::Store& store) {
  return " " + std::to_string(store.get_int(kCoinKey));
}

void buy_garage_item(lp::Component& garage, const GaragePurchase& p) {
  lp::Store& store = garage.world().service<lp::Store>();
  const ShopItem& item = shop_item(p.garage, p.index);
  if (is_owned(store, item)) return;
  if (!can_afford(store, item)) {
    garage.start_sequence(pop_up(p.not_enough), "PopUpEnough");
    return;
  }
  menu().CarUnlock->Play();
  // The price goes with its tag: an empty pill would read as a price still to pay. The tag
  // comes back with "Purchased" when the item is shown again.
  p.price.text.clear();
  p.price.owner().parent()->set_active(false);
  purchase(store, p.garage, p.index);
  p.select->set_active(true);
  p.buy->set_active(false);
  garage.start_sequence(pop_up(p.success), "PopUpSuccess");
}

void hide_garage_pop_ups(const lp::ObjectRef& success, const lp::ObjectRef& not_enough) {
  for (const lp::ObjectRef& popup : {success, not_enough}) {
    if (lp::Object* o = popup.get()) o->set_active(false);
  }
}

void play_menu_click() {
  menu().sfxAudio->Play();
}

}  // namespace lplate
