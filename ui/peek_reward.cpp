/*
 * Grants one view at random: a draw below 51 raises GOTHVIEW, any other GBACKVIEW, with a
 * different message for each. toast must not be null.
 */
#include "ui/peek_reward.h"

#include "data/global_string.h"
#include "state/globals.h"
#include "ui/layer_message.h"
#include "ui/util_image.h"
#include "util/user_math.h"

namespace reward {

void payItemVideo(LayerMessage* toast) {
    GlobalString* strings = GlobalString::getInstance();
    if (UserMath::randomLimit(0, 100) < 51) {
        GOTHVIEW += 1;
        toast->showMessage(strings->getString(1625));
    } else {
        GBACKVIEW += 1;
        toast->showMessage(strings->getString(1626));
    }
    // Runs after either branch, once the count is raised.
    UtilImage::saveVIEWS();
}

}  // namespace reward
