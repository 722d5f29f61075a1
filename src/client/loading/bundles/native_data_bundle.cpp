#include "client/loading/bundles/native_data_bundle.h"

#include "base/log.h"

namespace Lightfoot {

NativeDataBundle::NativeDataBundle(std::string bundleName, NativeDataPtr nativeData)
    : bundleName(std::move(bundleName)), nativeData(std::move(nativeData)) {
    if (!IsVaild()) {
        Log::Error("[NativeDataBundle]BigBug!!! nativeData数据无效！{0}", this->bundleName);
    }
}

void NativeDataBundle::Unload(bool) {
    nativeData.reset();
}

}  // namespace Lightfoot
