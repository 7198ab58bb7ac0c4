#pragma once
// Pieces every menu scene builds from: its own scene, the two-picture text button, dialog
// panels, the free-money reward and the video cooldown, and waits for an animation's end.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/armature.h"
#include "engine/widgets.h"

class LayerMessage;

namespace kit {

// A new scene holding layer as its only child.
eng::Scene* sceneWith(eng::Node* layer);

// Text of the table with every "|n" turned into a line break.
std::string lines(int textId);

// "button.png"/"button2.png" with a black 30-point caption centred on it; acts on touch-ended.
eng::Button* textButton(eng::Node* parent, int tag, int z, float x, float y, int captionId,
                        std::function<void()> onTap);
// A plain picture button from the sheet; acts on touch-ended.
eng::Button* iconButton(eng::Node* parent, const std::string& picture, int tag, int z, float x,
                        float y, std::function<void()> onTap);

// The full-screen dimmed panel that hosts a scene's dialogs (hidden until used).
eng::Panel* overlayPanel(eng::Node* parent, int tag, int z);
// Clears a dialog panel and shows or hides it (a shown one takes touches, a hidden one doesn't).
void resetPanel(eng::Panel* panel, bool show);
// Clears and shows a dialog panel with the popup frame on it, for a new dialog.
void openDialog(eng::Panel* panel);
// The notice that a purchase or refill is done (text 1009) with its OK button.
void doneNotice(eng::Panel* panel, std::function<void()> onOk);

// The free-money reward: 5 % of the money, at least 5,000. Computed in single precision as the
// game always has while the figure fits in 32 bits; beyond that (where the float-to-int
// conversion would be undefined) in 64-bit integers.
int64_t videoReward(int64_t money);

// Whether a video offer stamped at `stamp` has cooled down at `now`. A stamp in the future
// (the clock was set back) counts as cooled down rather than locking the offer for years.
bool cooledDown(int64_t now, int64_t stamp, int cooldown);

// Locked (dimmed, inert) or open look of a video button; open ones may pulse.
void setVideoButton(eng::Widget* button, bool open, bool pulse);

// The per-frame cooldown re-check of a video offer: timer sums dt (set back to 20 once past 100);
// while locked, every 20 s it looks whether the cooldown since stamp is over and if so unlocks
// the offer and opens button (pulsing if asked).
void recheckVideo(float dt, float& timer, bool& locked, int64_t stamp, int cooldown,
                  eng::Widget* button, bool pulse);

// Fills a scene's dialog panel with a video offer and shows it: the free-money one (what it pays
// and when) or, with item, the free peek item's. onClose is its X, onView its watch button.
void videoOffer(eng::Panel* panel, bool item, std::function<void()> onClose,
                std::function<void()> onView);

// What a menu scene does with the outcome of its own video request: 0 (no video) and 1 (watched)
// run noVideo or paid on owner 0.1 s later; 2 (closed early) and failures bring the menu tune
// back, a failure also toasting its message.
void answerVideo(eng::Node* owner, LayerMessage* toast, int type, const std::string& message,
                 std::function<void()> noVideo, std::function<void()> paid);

// Pays a watched money video: stamps and saves its time, locks feeButton, toasts the reward and
// adds it to the saved money.
void payMoneyVideo(eng::Widget* feeButton, LayerMessage* toast);

// Calls done once when the armature's current movement completes, or once 5 s of frame time
// have passed without that (a movement that never reports its end must not strand the player).
// The timer is owned by owner, so it goes with owner's scene.
void onMovementEnd(eng::Armature* armature, eng::Node* owner, const std::string& key,
                   std::function<void()> done, float timeout = 5.0f);

// Whether the running scene is one whose music is the menu tune (the main menu or the shop).
bool menuMusicBelongs();

// The money line: the amount in units with the currency word.
std::string money(int64_t amount);

}  // namespace kit
