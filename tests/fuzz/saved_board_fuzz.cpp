// A board of the classic design built on any file as its set's saved board:
// the checks, and the load of what passes them, then a look at the board and
// a second of play. A board that was restored is then played for a few
// launches, and each save they write must be one the next load restores: a
// board that passes the checks but plays into a save they refuse loses the
// player's moves at the next start.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <iterator>
#include <locale>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "app/driver.h"
#include "board/board_rules.h"
#include "board/saved_board.h"
#include "common/level_sets.h"
#include "engine/collections.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/sprite.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Only a move that removes a group writes a save; twenty launches write one
// on most real boards.
constexpr int kLaunches = 20;
// A move (flight, removals, slides, edge exits) ends well within this.
constexpr int kMostWaitsPerMove = 300;
constexpr const char* kWait = "wait 0.1";
constexpr std::size_t kMostSavedBytes = 16 << 20;

game::BoardRules* runningBoard() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* board = dynamic_cast<game::BoardRules*>(child.get())) return board;
    }
    return nullptr;
}

// The queue blocks a tap would launch, in the order of their tags.
std::vector<const engine::Sprite*> launchableBlocks(const game::BoardRules& board) {
    std::vector<const engine::Sprite*> blocks;
    for (const auto& item : board.staticBlocks->items()) {
        const auto* block = dynamic_cast<const engine::Sprite*>(item.get());
        if (block != nullptr && game::recordText(*board.blockRecords, block->getTag(), game::field::kIsMoving) ==
                                    game::kYes) {
            blocks.push_back(block);
        }
    }
    std::sort(blocks.begin(), blocks.end(), [](auto* a, auto* b) { return a->getTag() < b->getTag(); });
    return blocks;
}

std::string tapOn(const engine::Sprite& block) {
    const engine::Vec2 at = block.getWorldPosition();
    std::ostringstream command;
    command.imbue(std::locale::classic());
    command.precision(9);
    command << "tap " << at.x << " " << at.y;
    return command.str();
}

// The program's commands, chosen as it reads them from the board it runs,
// as a player at the keyboard would: the look and the second of play, then,
// when the board was restored, the launches. `choice` picks which launchable
// block each launch takes, so that inputs do not all play the same line.
class Player : public std::streambuf {
public:
    explicit Player(std::size_t choice) : choice_(choice) {}

protected:
    int_type underflow() override {
        line_ = nextCommand();
        if (line_.empty()) return traits_type::eof();
        line_ += '\n';
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(line_.front());
    }

private:
    std::string nextCommand() {
        static const char* const kOpening[] = {"look", "wait 1", "look"};
        if (opening_ < std::size(kOpening)) return kOpening[opening_++];
        game::BoardRules* board = runningBoard();
        if (board == nullptr) return "";
        if (!started_) {
            started_ = true;
            // Only a restored board plays: a new one is the same board for
            // every input.
            const engine::Dictionary* read = board->savedBoard.get();
            if (read == nullptr || !game::savedBoardIsSound(*read, board->geometry()) ||
                !game::savedBoardHasBoardBlocks(*read)) {
                return "";
            }
            lastSave_ = savedText();
        }
        if (board->boardBusy) return ++waits_ <= kMostWaitsPerMove ? kWait : "";
        if (launches_ > 0) checkSave(*board);
        if (launches_ == kLaunches || board->endShown || !board->acceptsTaps()) return "";
        const std::vector<const engine::Sprite*> blocks = launchableBlocks(*board);
        if (blocks.empty()) return "";
        waits_ = 0;
        return tapOn(*blocks[(choice_ + static_cast<std::size_t>(launches_++)) % blocks.size()]);
    }

    static std::optional<std::string> savedText() {
        return engine::readFile(game::savedBoardPath(*game::levelSetInfo(game::kBeginner)), kMostSavedBytes);
    }

    // A save written since the last one must pass the checks of the next
    // load (the winning move's, which holds no board block, included).
    void checkSave(const game::BoardRules& board) {
        std::optional<std::string> text = savedText();
        if (text == lastSave_) return;
        lastSave_ = std::move(text);
        const engine::RefPtr<engine::Dictionary> saved(game::readSavedBoard(*game::levelSetInfo(game::kBeginner)));
        if (saved && game::savedBoardIsSound(*saved, board.geometry())) return;
        std::fprintf(stderr, "launch %d of a restored board wrote a save the next load refuses:\n%s\n", launches_,
                     lastSave_ ? lastSave_->c_str() : "(none)");
        std::abort();
    }

    std::size_t choice_;
    std::string line_;
    std::size_t opening_ = 0;
    bool started_ = false;
    int launches_ = 0;
    int waits_ = 0;
    std::optional<std::string> lastSave_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz_support::ScratchFolder folder;
    fuzz_support::writeBytes(folder.path() + "begin.plist", data, size);
    game::DriverOptions options;
    options.board = true;
    Player player(size);
    std::istream commands(&player);
    fuzz_support::runProgram(options, folder.path(), commands);
    return 0;
}
