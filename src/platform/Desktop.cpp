/*
 * Chooses the answer for a message box no one can click: Cancel for Ok/Cancel, No for Yes/No,
 * otherwise Ok.
 */
#include "platform/Desktop.h"

namespace kovra::platform {

MessageBoxResult SafeDefault(MessageBoxButtons buttons) {
    switch (buttons) {
        case MessageBoxButtons::Ok: return MessageBoxResult::Ok;
        case MessageBoxButtons::OkCancel: return MessageBoxResult::Cancel;
        case MessageBoxButtons::YesNo: return MessageBoxResult::No;
    }
    return MessageBoxResult::Ok;
}

}  // namespace kovra::platform
