#pragma once

#include <string>

namespace engine {
class Dictionary;
}

namespace game {

// The fields of a block's record; the key is "tag<tag>_<field>".
namespace field {
inline constexpr const char* kColor = "Color";                    // "1".."7"
inline constexpr const char* kFront = "Front";                    // "1" front slot, else "0"
inline constexpr const char* kVector = "vector";                  // a direction letter
inline constexpr const char* kIsMoving = "isMoving";              // "YES" / "NO"
inline constexpr const char* kIsCheckContact = "isCheckContact";  // "YES" / "NO"
}  // namespace field

// The direction letters of a block.
namespace letter {
inline constexpr const char* kUp = "T";      // bottom queue, travels up
inline constexpr const char* kDown = "B";    // top queue, travels down
inline constexpr const char* kRight = "R";   // left queue, travels right
inline constexpr const char* kLeft = "L";    // right queue, travels left
inline constexpr const char* kFixed = "X";   // a fixed board block
inline constexpr const char* kNext = "Z";    // the next preview
inline constexpr const char* kAfterNext = "Z1";  // the preview after the next
}  // namespace letter

inline constexpr const char* kYes = "YES";
inline constexpr const char* kNo = "NO";

// "tag<tag>_<field>".
std::string recordKey(int tag, const char* field);
// The same appended to `key`, which keeps its room for the next key.
void appendRecordKey(std::string& key, int tag, const char* field);

// The five values of a record, as a new block gets them.
struct BlockRecord {
    int color = 0;
    bool front = false;
    const char* vector = letter::kFixed;
    bool isMoving = false;
    bool isCheckContact = false;
};

// Writes all five values, in the order of the fields above.
void writeRecord(engine::Dictionary& records, int tag, const BlockRecord& record);

// Writes one value.
void setRecord(engine::Dictionary& records, int tag, const char* field, const std::string& value);
// Deletes all five values of a block.
void removeRecord(engine::Dictionary& records, int tag);

// One value as text; empty when it is missing.
std::string recordText(const engine::Dictionary& records, int tag, const char* field);
// One value's leading whole number; 0 when it is missing or not a number.
int recordInt(const engine::Dictionary& records, int tag, const char* field);

}  // namespace game
