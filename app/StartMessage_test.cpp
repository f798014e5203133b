/*
 * Checks the start message from both sides: requests encoded and decoded again, headers and bodies
 * that must be refused, and a reader fed in pieces of several sizes. Request builds the inputs,
 * and EncodeStart supplies the valid messages that some tests cut short or extend. The size limits
 * are tried on both sides of their edge.
 */
#include "app/StartMessage.h"

#include <gtest/gtest.h>

namespace {

StartRequest Request(std::vector<std::string> files, const char* offset, bool differences) {
    StartRequest r;
    r.Files = std::move(files);
    if (offset) {
        r.GoTo = ParseNumber(offset, r.Offset);
        r.OffsetText = offset;
    }
    r.Differences = differences;
    return r;
}

} // namespace

TEST(StartMessage, ARequestComesThroughWhole) {
    // A path may hold a line break or bytes that are not UTF-8, and the request with no files
    // gives a header announcing length 0.
    const StartRequest requests[] = {
        Request({}, nullptr, false),
        Request({"/a b/c\nd", "/\xff\xfe"}, nullptr, false),
        Request({"/x"}, "0x10", false),
        Request({"/x", "/y"}, nullptr, true),
    };
    for (const StartRequest& r : requests) {
        const std::string message = EncodeStart(r);
        const std::optional<std::size_t> length =
            StartBodyLength(std::string_view(message).substr(0, StartHeaderSize));
        ASSERT_TRUE(length);
        ASSERT_EQ(*length, message.size() - StartHeaderSize);
        const std::optional<StartRequest> back =
            DecodeStart(std::string_view(message).substr(StartHeaderSize));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, r);
    }
}

// The three hundred paths of the last check take 4007 bytes each with their key and zeros,
// 1,202,100 in all against a limit of 1,048,576.
TEST(StartMessage, RefusesEveryHeaderButOursAndMoreThanAFrameTakes) {
    std::string header = EncodeStart(Request({"/a"}, nullptr, false)).substr(0, StartHeaderSize);
    EXPECT_TRUE(StartBodyLength(header));
    EXPECT_FALSE(StartBodyLength(header.substr(0, 11)));
    // Fourteen bytes, so its size alone refuses it; the lower-case h below keeps the size right
    // and tests the magic.
    EXPECT_FALSE(StartBodyLength("GET / HTTP/1.1"));
    header[0] = 'h';
    EXPECT_FALSE(StartBodyLength(header));
    // The bytes are added one by one because a plain literal would end at its first zero. 00 10 00
    // 01 is 1,048,577, one past the limit.
    const std::string tooLong = std::string("HXLKST01") + '\x00' + '\x10' + '\x00' + '\x01';
    EXPECT_FALSE(StartBodyLength(tooLong));
    const std::string justFits = std::string("HXLKST01") + '\x00' + '\x10' + '\x00' + '\x00';
    EXPECT_EQ(StartBodyLength(justFits), MaxStartMessage);
    // A request too long to take is not written at all.
    EXPECT_EQ(EncodeStart(Request(std::vector<std::string>(300, "/" + std::string(4000, 'x')),
                                  nullptr, false)),
              "");
}

TEST(StartMessage, RefusesABodyWithAnythingButFullPathsAndTheTwoOptions) {
    using namespace std::string_literals;
    // The s suffix keeps the zeros inside a literal. Where a digit follows a zero the literal is
    // split, since the two would be read as one octal escape.
    const std::string refused[] = {
        "file\0a\0"s,                                // not a full path
        "file\0\0"s,                                 // empty
        "file\0/"s + std::string(4095, 'x') + "\0"s, // longer than a path can be
        "file\0/a"s,                                 // not ended
        "file\0"s,                                   // no value
        "exec\0/bin/sh\0"s,                          // not ours
        "file\0/a\0goto\0zz\0"s,                     // not an offset
        "file\0/a\0goto\0-1\0"s,
        "file\0/a\0goto\0"s + "1\0goto\0"s + "2\0"s, // twice
        "goto\0"s + "5\0"s,                          // no file to go to it in
        "file\0/a\0differences\0"s,                  // not two files
        "file\0/a\0file\0/b\0differences\0differences\0"s,
        "file\0/a\0file\0/b\0differences\0goto\0"s + "1\0"s,
        "file\0/a\0\0"s, // an empty field
    };
    for (const std::string& body : refused)
        EXPECT_FALSE(DecodeStart(body)) << body;
    // With its slash this path has 4095 bytes; the one refused above has 4096.
    EXPECT_TRUE(DecodeStart("file\0/"s + std::string(4094, 'x') + "\0"s));
    EXPECT_TRUE(DecodeStart(""));
}

TEST(StartMessage, AReaderTakesAMessageInAnyPiecesAndNothingPastIt) {
    const StartRequest request = Request({"/x", "/y"}, nullptr, true);
    const std::string message = EncodeStart(request);
    using State = StartReader::State;
    struct Case {
        std::string bytes;
        std::size_t piece;
        State reached;
    };
    // message is 40 bytes: 12 of header, 8 for each file and 12 for differences. In pieces of 5,
    // the third ends the header and brings the first 3 bytes of the body. With the G added, the
    // reader is Taken at byte 40 and Refused at byte 41.
    const Case cases[] = {
        {message, message.size(), State::Taken},
        {message, 1, State::Taken},
        {message, 5, State::Taken},
        {message.substr(0, StartHeaderSize - 1), 1, State::Reading}, // half a header
        {message.substr(0, message.size() - 1), 3, State::Reading},  // half a body
        {message + "G", message.size(), State::Refused},             // more than it announced
        {message + "G", 1, State::Refused},
        {"GET / HTTP/1.0\r\n\r\n", 1, State::Refused},
        {std::string("HXLKST01\x7f\xff\xff\xff", 12), 4, State::Refused}, // too long to read
    };
    for (const Case& c : cases) {
        StartReader reader;
        // Feeding goes on after a refusal, so a reader that left Refused on later bytes would fail
        // here.
        for (std::size_t at = 0; at < c.bytes.size(); at += c.piece)
            reader.Add(std::string_view(c.bytes).substr(at, c.piece));
        EXPECT_EQ(reader.Now(), c.reached) << c.bytes << " in pieces of " << c.piece;
        if (c.reached == State::Taken) {
            EXPECT_EQ(reader.Request(), request);
        }
    }
}
