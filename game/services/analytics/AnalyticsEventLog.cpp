/*
 * Builds each event as JSON, raises it to listeners, then appends it to the log, so listeners
 * still hear of events the file could not take. Prepare counts the lines on disk the first time a
 * path is used; from then on the count lives in m_lines, and passing the limit makes Append call
 * Rotate. Read and Erase work from the file itself.
 */
#include "game/services/analytics/AnalyticsEventLog.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/store/Store.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace {

using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

FilePtr OpenFile(const fs::path& file, const char* mode) {
    return FilePtr(std::fopen(file.string().c_str(), mode), std::fclose);
}

wag::Json ParamsJson(const EventParams& params) {
    // A key given twice keeps its last value.
    wag::Json out = wag::Json::object();
    for (const EventParam& p : params)
        std::visit([&](const auto& v) { out[p.key] = v; }, p.value);
    return out;
}

// Whole text, flushed, closed: false if any step failed.
bool WriteAll(std::FILE* f, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
}

// Cheaper than parsing: trimming checks thousands of lines it never needs to read.
bool WholeLine(const std::string& line) {
    // Valid JSON can also be a bare 12 or [1]; the brace test leaves only objects.
    return !line.empty() && line.front() == '{' && wag::Json::accept(line);
}

std::optional<wag::Json> ParseLine(const std::string& line) {
    if (line.empty()) return std::nullopt;
    // The false turns exceptions off, so a broken line comes back as a discarded value.
    wag::Json j = wag::Json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

} // namespace

AnalyticsEventLog& AnalyticsEventLog::Shared() {
    static AnalyticsEventLog log;
    return log;
}

fs::path AnalyticsEventLog::File() {
    return wag::Store::DataFolder() / FILE_NAME;
}

void AnalyticsEventLog::Append(std::string_view service, std::string_view name, const EventParams& params,
                               std::optional<float> valueToSum) {
    wag::Json event = wag::Json::object();
    event["service"] = service;
    event["name"] = name;
    event["params"] = ParamsJson(params);
    event["value"] = valueToSum ? wag::Json(double(*valueToSum)) : wag::Json(nullptr);
    wag::Events::Emit("analytics_event", event);

    const fs::path file = File();
    if (!Prepare(file)) return;
    wag::Json line = wag::Json::object();
    line["time"] = wag::Device::DateText(wag::Device::Now());
    line.update(event);
    FilePtr f = OpenFile(file, "ab");
    // release() hands the file to the explicit fclose, so a failed close counts as a failed write
    // and FilePtr does not close it twice. If the write itself fails, FilePtr still closes the
    // file.
    const bool written = f && WriteAll(f.get(), line.dump() + "\n") && std::fclose(f.release()) == 0;
    if (!written) {
        ReportOnce("analytics: cannot write " + file.string() + "; events go unrecorded");
        return;
    }
    // With the default limits the 12,001st line triggers a trim to 10,000, and the next trim comes
    // 2,001 events later.
    if (++m_lines > m_rotateAt) Rotate(file);
}

bool AnalyticsEventLog::Prepare(const fs::path& file) {
    // A changed data folder fails this test and is counted afresh. m_file is set only at the end,
    // so after a failure the next event tries again.
    if (!m_file.empty() && m_file == file) return true;
    std::error_code ec;
    m_lines = 0;
    if (fs::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            ReportOnce("analytics: cannot read " + file.string() + "; events go unrecorded");
            return false;
        }
        // Starting at a newline lets an empty file pass as complete with 0 lines. A file holding
        // "a\nb" counts 1, ends on 'b', gets its newline and counts 2.
        char last = '\n';
        for (char c; in.get(c);) {
            if (c == '\n') ++m_lines;
            last = c;
        }
        // A crash cut the last line short: end it, so the next event starts a line of its own.
        if (last != '\n') {
            FilePtr f = OpenFile(file, "ab");
            if (!f || !WriteAll(f.get(), "\n")) {
                ReportOnce("analytics: cannot write " + file.string() + "; events go unrecorded");
                return false;
            }
            ++m_lines;
        }
    }
    m_file = file;
    return true;
}

void AnalyticsEventLog::Rotate(const fs::path& file) {
    std::vector<std::string> lines;
    {
        // The inner block closes the reader before the rename below, since some platforms refuse
        // to replace an open file.
        std::ifstream in(file, std::ios::binary);
        for (std::string line; std::getline(in, line);)
            if (WholeLine(line)) lines.push_back(std::move(line));
    }
    // Of 11,998 whole lines the first 1,998 are dropped. With fewer than m_keep the unsigned
    // subtraction would wrap, hence the test.
    const size_t from = lines.size() > m_keep ? lines.size() - m_keep : 0;
    std::string text;
    for (size_t i = from; i < lines.size(); ++i)
        text += lines[i] + "\n";
    fs::path temp = file;
    temp += ".tmp";
    FilePtr f = OpenFile(temp, "wb");
    std::error_code ec;
    const bool written = f && WriteAll(f.get(), text) && std::fclose(f.release()) == 0;
    // The old log stays in place until the finished copy replaces it, so a failure before this
    // point loses no events.
    if (written) fs::rename(temp, file, ec);
    if (!written || ec) {
        fs::remove(temp, ec);
        ReportOnce("analytics: cannot trim " + file.string());
        m_lines = m_keep; // try again after as many events as a trim would have dropped
        return;
    }
    m_lines = lines.size() - from;
}

void AnalyticsEventLog::ReportOnce(const std::string& text) {
    // One flag covers reading, writing and trimming: the first failure silences later ones of any
    // kind.
    if (m_reported) return;
    m_reported = true;
    wag::Log::Error(text);
}

std::vector<wag::Json> AnalyticsEventLog::Read(const fs::path& file) {
    std::vector<wag::Json> out;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        if (auto j = ParseLine(line)) out.push_back(std::move(*j));
    return out;
}

bool AnalyticsEventLog::Erase() {
    const fs::path file = File();
    // Counted before the file goes, because the event raised below reports the number.
    const size_t events = Read(file).size();
    std::error_code ec;
    fs::remove(file, ec);
    // Counted again from the file (now none) before the next event is appended.
    m_file.clear();
    m_lines = 0;
    // Removing a file that does not exist sets no error, so erasing an absent log succeeds with 0
    // events.
    if (ec) {
        wag::Log::Error("analytics: cannot erase " + file.string() + ": " + ec.message());
        return false;
    }
    wag::Events::Emit("analytics_erased", {{"events", events}});
    return true;
}

// Keep should stay below rotateAt: with both at 5, each append after the fifth line rewrites the
// file.
void AnalyticsEventLog::SetLimitsForTests(size_t keep, size_t rotateAt) {
    Shared().m_keep = keep;
    Shared().m_rotateAt = rotateAt;
}

void AnalyticsEventLog::ResetForTests() {
    // Only the state in memory is replaced; a log on disk stays and is counted again at the next
    // append.
    Shared() = AnalyticsEventLog();
}
