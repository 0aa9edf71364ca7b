#include "board/block_records.h"

#include "engine/collections.h"

namespace game {

std::string recordKey(int tag, const char* field) { return "tag" + std::to_string(tag) + "_" + field; }

void writeRecord(engine::Dictionary& records, int tag, const BlockRecord& record) {
    records.setObject(engine::String::createWithFormat("%d", record.color), recordKey(tag, field::kColor));
    records.setObject(engine::String::createWithFormat("%d", record.front ? 1 : 0), recordKey(tag, field::kFront));
    records.setObject(engine::String::create(record.vector), recordKey(tag, field::kVector));
    records.setObject(engine::String::create(record.isMoving ? kYes : kNo), recordKey(tag, field::kIsMoving));
    records.setObject(engine::String::create(record.isCheckContact ? kYes : kNo),
                      recordKey(tag, field::kIsCheckContact));
}

void setRecord(engine::Dictionary& records, int tag, const char* field, const std::string& value) {
    records.setObject(engine::String::create(value), recordKey(tag, field));
}

void removeRecord(engine::Dictionary& records, int tag) {
    for (const char* f : {field::kColor, field::kFront, field::kVector, field::kIsMoving, field::kIsCheckContact}) {
        records.removeObjectForKey(recordKey(tag, f));
    }
}

std::string recordText(const engine::Dictionary& records, int tag, const char* field) {
    return records.valueForKey(recordKey(tag, field))->str();
}

int recordInt(const engine::Dictionary& records, int tag, const char* field) {
    return records.valueForKey(recordKey(tag, field))->intValue();
}

}  // namespace game
