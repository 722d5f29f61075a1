/*
 * Turns one block of length-prefixed bytes into the pool of a component type. RGUIComDataPools
 * looks the type up in the component table and creates its pool. The shared ReadBuffer then walks
 * the block and hands each record to that pool's ReadRecord. A block that does not add up is
 * logged, and its pool stays in place.
 */
#include "client/rgui/core/records/rgui_com_data_pool.h"

#include <algorithm>

#include "client/rgui/core/components/rgui_com_table.h"
#include "client/rgui/core/records/rgui_record_reader.h"
#include "client/shell/logs/webgl_logs.h"

namespace Lightfoot {
namespace {

void ReportSize(std::string_view tag, const RGUIRecordBlock& block, size_t nextRecord) {
    // The position is given within the file: offset 200 and a next record at 24 are logged as 224.
    const std::string details =
        Format("{0}, {1}, 个数：{2}", block.offset + nextRecord, block.bytes.size(), block.count);
    WebGLLogs::LogError(WebGLLogType::Error_One, Log::Line("[{0}] ReadBuffer，反序列化失败! {1}", tag, details), tag);
}

}  // namespace

void IRGUIComDataPool::ReadBuffer(const RGUIRecordBlock& block, const RGUIValuePools& pools, std::string_view tag) {
    ByteReader reader(block.bytes);
    RGUIRecordReader archive(reader, pools);
    size_t nextRecord = 0;
    for (int32_t number = 0; number < block.count; ++number) {
        // A record is found by the length of the one before, whatever was read of that.
        reader.Seek(nextRecord);
        const auto length = reader.Read<int32_t>();
        if (reader.IsFailed() || length < 0) {
            reader.Fail();
            break;
        }
        // The length leaves out its own four bytes: a record at 0 with length 12 puts the next one
        // at 16.
        nextRecord = reader.GetPosition() + length;
        ReadRecord(archive);
    }
    // A negative count never enters the loop, so it has to be caught here.
    if (block.count < 0 || reader.IsFailed() || !reader.IsAtEnd()) {
        ReportSize(tag, block, nextRecord);
    }
}

void RGUIComDataPool<NoFields>::ReadBuffer(const RGUIRecordBlock& block, const RGUIValuePools&, std::string_view) {
    // Without the clamp, a negative count would wrap to a huge size_t.
    count = std::max(block.count, 0);
}

void RGUIComDataPools::ReadBuffer(ComType comType, const RGUIRecordBlock& block, const RGUIValuePools& valuePools) {
    const RGUIComRow* row = RGUIComTable::Find(comType);
    if (!row || !row->createDataPool) {
        return;
    }
    // Assigning the new pool destroys an earlier one of this type, so pointers that GetPool gave
    // out for it go stale.
    std::unique_ptr<IRGUIComDataPool>& pool = pools[ToUnderlying(comType)];
    pool = row->createDataPool();
    pool->ReadBuffer(block, valuePools, row->tag);
    // Of the types without fields, this one alone insists that its block is empty.
    if (comType == ComType::PassPointerClickEvent && !block.bytes.empty()) {
        ReportSize(row->tag, block, 0);
    }
}

const IRGUIComDataPool* RGUIComDataPools::GetPool(ComType comType) const {
    return comType < ComType::Max ? pools[ToUnderlying(comType)].get() : nullptr;
}

}  // namespace Lightfoot
