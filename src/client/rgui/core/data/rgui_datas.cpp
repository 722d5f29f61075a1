#include "client/rgui/core/data/rgui_datas.h"

#include <algorithm>

namespace Lightfoot {
namespace {

std::vector<std::shared_ptr<RGUIData>> loadedFiles;

}  // namespace

std::shared_ptr<RGUIData> RGUIDatas::GetRGUIData(int rguiDataId) {
    return rguiDataId >= 0 && rguiDataId < std::ssize(loadedFiles) ? loadedFiles[rguiDataId] : nullptr;
}

void RGUIDatas::SetRGUIData(int rguiDataId, std::shared_ptr<RGUIData> data) {
    Require(rguiDataId >= 0, "A data file's id cannot be negative");
    loadedFiles.resize(std::max<size_t>(loadedFiles.size(), rguiDataId + size_t{1}));
    loadedFiles[rguiDataId] = std::move(data);
}

}  // namespace Lightfoot
