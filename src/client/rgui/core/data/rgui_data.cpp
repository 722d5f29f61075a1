#include "client/rgui/core/data/rgui_data.h"

namespace Lightfoot {

const std::string& RGUIData::GetString(int index) const {
    static const std::string kEmpty;
    return index >= 0 && index < std::ssize(stringPool) ? stringPool[index] : kEmpty;
}

}  // namespace Lightfoot
