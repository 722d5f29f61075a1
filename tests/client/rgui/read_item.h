#pragma once

#include <gtest/gtest.h>

#include "client/rgui/core/records/rgui_record_reader.h"

namespace Lightfoot {

/// The bytes must be exactly one record.
template <class Item>
Item ReadItem(const Bytes& bytes, const RGUIValuePools& pools = {}) {
    ByteReader reader(bytes);
    RGUIRecordReader archive(reader, pools);
    Item item;
    Fields(archive, item);
    EXPECT_TRUE(reader.IsAtEnd() && !reader.IsFailed());
    return item;
}

}  // namespace Lightfoot
