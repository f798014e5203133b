/*
 * Turns a start request into one framed string of bytes and back. EncodeStart writes the header
 * and the zero-ended fields; on the receiving side StartReader::Add gathers the pieces, has
 * StartBodyLength judge the header once it is complete, and gives the body to DecodeStart when the
 * announced length has arrived. Both directions apply the same size limit.
 */
#include "app/StartMessage.h"

#include "core/File.h"

#include <vector>

namespace {

constexpr std::string_view Magic = "HXLKST01";

void Field(std::string& out, std::string_view text) {
    out.append(text);
    out += '\0';
}

// The fields of a body; false when its last one is not ended.
bool SplitFields(std::string_view body, std::vector<std::string_view>& fields) {
    while (!body.empty()) {
        const std::size_t end = body.find('\0');
        if (end == std::string_view::npos)
            return false;
        // The fields are views into body, so its bytes must outlive them.
        fields.push_back(body.substr(0, end));
        body.remove_prefix(end + 1);
    }
    return true;
}

bool IsFullPath(std::string_view path) {
    return path.starts_with('/') && path.size() <= MaxPathLength;
}

} // namespace

std::string EncodeStart(const StartRequest& request) {
    std::string body;
    for (const std::string& file : request.Files) {
        Field(body, "file");
        Field(body, file);
    }
    if (request.GoTo) {
        Field(body, "goto");
        Field(body, request.OffsetText);
    }
    if (request.Differences)
        Field(body, "differences");
    // An empty result can only mean too long: a request with nothing in it still gives the twelve
    // header bytes.
    if (body.size() > MaxStartMessage)
        return {};
    std::string message(Magic);
    for (int shift = 24; shift >= 0; shift -= 8)
        message += static_cast<char>((body.size() >> shift) & 0xFF);
    return message + body;
}

std::optional<std::size_t> StartBodyLength(std::string_view header) {
    if (header.size() != StartHeaderSize || !header.starts_with(Magic))
        return std::nullopt;
    std::size_t length = 0;
    // Without the unsigned cast a byte such as 0xFF could be sign-extended and set the high bits.
    // 00 10 00 00 gives 0x100000, exactly the limit, which passes.
    for (std::size_t i = Magic.size(); i < StartHeaderSize; ++i)
        length = (length << 8) | static_cast<unsigned char>(header[i]);
    if (length > MaxStartMessage)
        return std::nullopt;
    return length;
}

std::optional<StartRequest> DecodeStart(std::string_view body) {
    std::vector<std::string_view> fields;
    if (!SplitFields(body, fields))
        return std::nullopt;
    StartRequest request;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view key = fields[i];
        const bool hasValue = i + 1 < fields.size();
        // ++i steps over the value, so the loop goes on at the next key. A key without its value,
        // a bad value or a second goto matches no branch and refuses the body.
        if (key == "file" && hasValue && IsFullPath(fields[i + 1])) {
            request.Files.emplace_back(fields[++i]);
        } else if (key == "goto" && hasValue && !request.GoTo &&
                   ParseNumber(fields[i + 1], request.Offset)) {
            request.GoTo = true;
            request.OffsetText = fields[++i];
        } else if (key == "differences" && !request.Differences) {
            request.Differences = true;
        } else {
            return std::nullopt;
        }
    }
    if (!RequestMistake(request).empty())
        return std::nullopt;
    return request;
}

StartReader::State StartReader::Add(std::string_view bytes) {
    if (bytes.empty() || Reached == State::Refused)
        return Reached;
    // Empty pieces have returned above; a single byte after the whole message undoes Taken.
    if (Reached == State::Taken)
        return Reached = State::Refused;
    Received.append(bytes);
    if (Received.size() < StartHeaderSize)
        return Reached;
    const std::string_view message(Received);
    const std::optional<std::size_t> length = StartBodyLength(message.substr(0, StartHeaderSize));
    if (!length || message.size() > StartHeaderSize + *length)
        return Reached = State::Refused;
    if (message.size() < StartHeaderSize + *length)
        return Reached;
    std::optional<StartRequest> request = DecodeStart(message.substr(StartHeaderSize));
    // message points into Received and must not be used from here on; the paths in request are
    // copies.
    Received = {};
    if (!request)
        return Reached = State::Refused;
    Read = std::move(*request);
    return Reached = State::Taken;
}
