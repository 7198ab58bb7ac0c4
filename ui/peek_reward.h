#pragma once
// The reward of a watched item video, paid alike by the shop and the match's free offer.
class LayerMessage;

namespace reward {

// One peek item, the opponent's hand or the deck's next card about equally often, saved and
// toasted.
void payItemVideo(LayerMessage* toast);

}  // namespace reward
