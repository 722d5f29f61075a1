/*
 * Reads the structs and records that the particle sections share, and looks them up by index. Read
 * must run first, and the pointers that the lookups return stay valid only while the pools are not
 * changed.
 */
#include "client/particles/records/module_records.h"

#include "base/format.h"
#include "client/rgui/core/records/rgui_archive.h"
#include "client/shell/logs/webgl_logs.h"

namespace Lightfoot {

// The struct pool comes before the record pool in the file. A struct is a type byte, a count byte
// and 5 bytes for each key, so one with 3 keys takes 17 bytes, and none has more than 255 keys.
void ModuleRecords::Read(ByteReader& reader) {
    structPool = ReadEntries(reader, [&reader] {
        StructItem item;
        item.structType = reader.Read<uint8_t>();
        item.keyValues.resize(reader.Read<uint8_t>());
        for (KeyValueItem& pair : item.keyValues) {
            pair.keyId = reader.Read<uint8_t>();
            pair.index = reader.Read<int32_t>();
        }
        return item;
    });
    recordPool = ReadEntries(reader, [&reader] {
        ModuleRecord record;
        record.moduleEnableFlag = reader.Read<int32_t>();
        record.moduleIndexs = reader.ReadArray<int32_t>(reader.Read<uint8_t>());
        return record;
    });
}

const ModuleRecord* ModuleRecords::FindRecord(int dataId) const {
    return IsIndexOf(dataId, recordPool) ? &recordPool[dataId] : nullptr;
}

std::vector<const StructItem*> ModuleRecords::GetStructs(const ModuleRecord& record) const {
    std::vector<const StructItem*> structs;
    for (const int32_t index : record.moduleIndexs) {
        if (IsIndexOf(index, structPool)) {
            structs.push_back(&structPool[index]);
        }
    }
    return structs;
}

// Bytes left over count as an error just as a failed read does. It only logs; the entries already
// read stay in use.
void CheckSectionEnd(const ByteReader& reader, size_t offset, std::string_view poolName, std::string_view operation) {
    if (reader.IsFailed() || !reader.IsAtEnd()) {
        const std::string message =
            Log::Line("[{0}] {1}，反序列化失败! {2}, {3}", poolName, operation, offset, reader.GetSize());
        WebGLLogs::LogError(WebGLLogType::Error_One, message, poolName);
    }
}

void Fields(RGUIArchive& archive, ParticleComItem& item) {
    archive.Value("settings", item.dataId);
}

}  // namespace Lightfoot
