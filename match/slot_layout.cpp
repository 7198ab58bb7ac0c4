#include "match/slot_layout.h"

namespace slotLayout {

Places& places() {
    static Places table;
    return table;
}

}  // namespace slotLayout
