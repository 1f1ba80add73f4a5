// ContrastSurvey: how well each text and icon the player sees stands out from
// what lies behind it, by the contrast ratio (platform/ui/contrast.h): at
// least 4.5:1 for a text, 3:1 for an icon.
//
// What is surveyed, in the order the UI is drawn (hierarchy order; an
// object's Image, then its Text, then its children): every text that shows
// something and every shown image whose sprite is an icon (sprite_look.h),
// on objects active in the hierarchy; the controls a player cannot use now
// (a button that is not interactable, with what it holds) are left out, as
// inactive controls are by the usual accessibility rules, and so is what
// a panel's backdrop (an image over the whole screen, at least half opaque)
// hides. A text's colour is read against its outline where it has one.
//
// What lies behind an element: the images drawn before it whose Rect holds
// the middle of its ink (a text's line, by its alignment; of an icon, the
// middle of the square it is drawn in, half as wide; of a disc, the disc),
// each tinting its
// sprite (a colour word's paint, a picture's own colours), blended with
// their alpha from the lowest up, over the 3D view. The 3D view there is
// the ground where the drawn camera's view through that point meets the
// plane y = 0, else the sky, each taken at its darkest and its lightest
// colour, and the worse ratio counts: the ground, every mesh lying flat
// (planes, and boxes at most 0.5 m high) at least 6 m across both ways
// that lies at that place (a floor, grass, a road, a pavement; the
// background where none does); the sky, the camera's background, out of
// doors also its sky's horizon and zenith. Buildings, cars and what else
// stands in the view are not looked at. No camera: black.
//
// While the consent SDK's form is on screen the game lies under it, and the
// form's texts are what the player reads: those are surveyed instead.
#pragma once

#include <string>
#include <vector>

namespace lp {

class World;

struct ContrastElement {
  std::string element;  // the object's path; a form's part, "ConsentForm/Title"
  bool text = true;     // a text (4.5:1) or an icon (3:1)
  float ratio = 21.0f;  // the worse over what lies behind it
  bool below() const;
};

std::vector<ContrastElement> contrast_survey(const World& world);

// "ELEMENT text|icon RATIO", the ratio to two decimals.
std::string contrast_line(const ContrastElement& e);

}  // namespace lp
