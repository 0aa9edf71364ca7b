/*
 * Turns a block's tag and a field name into one flat dictionary key and stores, reads or deletes
 * the block's values under such keys, each value held as text. Writers and readers meet only
 * through the key, so both ways of building it here must spell it alike.
 */
#include "board/block_records.h"

#include <charconv>

#include "engine/collections.h"

namespace game {

std::string recordKey(int tag, const char* field) {
    std::string key;
    appendRecordKey(key, tag, field);
    return key;
}

void appendRecordKey(std::string& key, int tag, const char* field) {
    // "tag" and "_" around the number, laid out in place: the save makes
    // some 1,200 keys in one frame.
    char head[24] = "tag";
    // An int takes at most 11 characters, so the number and the underscore fit in the buffer.
    char* end = std::to_chars(head + 3, head + sizeof head - 1, tag).ptr;
    *end++ = '_';
    // Nothing ends the text with a null, hence the explicit length: tag 12 appends the 6
    // characters "tag12_".
    key.append(head, static_cast<std::size_t>(end - head));
    key += field;
}

void writeRecord(engine::Dictionary& records, int tag, const BlockRecord& record) {
    const std::string prefix = "tag" + std::to_string(tag) + "_";
    records.setObject(engine::String::create(std::to_string(record.color)), prefix + field::kColor);
    // Front is stored as a digit, so recordInt can read it; the YES/NO flags would read as 0.
    records.setObject(engine::String::create(record.front ? "1" : "0"), prefix + field::kFront);
    records.setObject(engine::String::create(record.vector), prefix + field::kVector);
    records.setObject(engine::String::create(record.isMoving ? kYes : kNo), prefix + field::kIsMoving);
    records.setObject(engine::String::create(record.isCheckContact ? kYes : kNo), prefix + field::kIsCheckContact);
}

void setRecord(engine::Dictionary& records, int tag, const char* field, const std::string& value) {
    records.setObject(engine::String::create(value), recordKey(tag, field));
}

void removeRecord(engine::Dictionary& records, int tag) {
    // This list must match the fields writeRecord stores, or a value outlives its block.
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
