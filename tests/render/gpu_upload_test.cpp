// The GPU copy of changing CPU data, with a stand-in for the GPU object so every make and refresh shows.
#include "engine/render/GpuUpload.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wag {
namespace {

// Update writes to a journal owned by the script, under the serial number given when the object
// was made. A refresh in place therefore repeats the old number, while a new copy shows a higher
// one.
struct FakeGpu {
    std::vector<std::string>* journal;
    int serial;
    void Update(const std::string& source) {
        journal->push_back("update #" + std::to_string(serial) + " to " + source);
    }
};

// Steps: "draw" asks for the copy; "change X" edits the data in place; "resize X" replaces it with
// data of another shape; "fail" makes the next make fail. The data starts as "A".
std::vector<std::string> RunScript(const std::vector<std::string>& steps) {
    GpuUpload<FakeGpu> upload;
    std::vector<std::string> journal;
    std::string source = "A";
    int serial = 0;
    bool failNext = false;
    for (const std::string& step : steps) {
        // A step without a space, such as "draw", makes find return npos, and substr then takes
        // the whole step as the verb.
        const std::string verb = step.substr(0, step.find(' '));
        if (verb == "change" || verb == "resize") {
            // For "change B" the space is at index 6, so the new data is the text from index 7,
            // "B".
            source = step.substr(step.find(' ') + 1);
            if (verb == "change")
                upload.MarkDirty();
            else
                upload.Drop();
        } else if (verb == "fail") {
            failNext = true;
        } else {
            // The lambda is handed over on every draw, but a make is journalled only when Get
            // really calls it, which is how the tests tell a reused copy from a new one.
            const FakeGpu* gpu = upload.Get(source, [&](const std::string& s) -> std::unique_ptr<FakeGpu> {
                // Reading the flag also clears it, so one "fail" spoils one make. The serial
                // number rises only on success, so the retry is still #1.
                if (std::exchange(failNext, false)) {
                    journal.push_back("make failed");
                    return nullptr;
                }
                journal.push_back("make #" + std::to_string(++serial) + " from " + s);
                return std::make_unique<FakeGpu>(FakeGpu{&journal, serial});
            });
            journal.push_back(gpu ? "drew #" + std::to_string(gpu->serial) : "drew none");
        }
    }
    return journal;
}

TEST(GpuUpload, UploadsOncePerChange) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        std::vector<std::string> journal;
    };
    // The whole journal is compared, so an extra make or refresh fails a case just as a missing
    // one does. With "change B", "change C" before a draw, only C may appear, because the data is
    // read when the draw asks for the copy.
    const Case cases[] = {
        {"made on the first draw only",
         {"draw", "draw", "draw"},
         {"make #1 from A", "drew #1", "drew #1", "drew #1"}},
        {"a change refreshes once, in place",
         {"draw", "change B", "draw", "draw"},
         {"make #1 from A", "drew #1", "update #1 to B", "drew #1", "drew #1"}},
        {"changes between draws refresh once",
         {"draw", "change B", "change C", "draw"},
         {"make #1 from A", "drew #1", "update #1 to C", "drew #1"}},
        {"a change before the first draw is in the make",
         {"change B", "draw", "draw"},
         {"make #1 from B", "drew #1", "drew #1"}},
        {"a new shape makes a new copy",
         {"draw", "resize B", "draw", "draw"},
         {"make #1 from A", "drew #1", "make #2 from B", "drew #2", "drew #2"}},
        {"a change then a new shape makes, not refreshes",
         {"draw", "change B", "resize C", "draw", "draw"},
         {"make #1 from A", "drew #1", "make #2 from C", "drew #2", "drew #2"}},
        {"a failed make is tried again",
         {"fail", "draw", "draw"},
         {"make failed", "drew none", "make #1 from A", "drew #1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunScript(c.steps), c.journal) << c.name;
}

} // namespace
} // namespace wag
