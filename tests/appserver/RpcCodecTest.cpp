// The binary variant form keeps every kind, bound and code page, and refuses
// data that is not a valid encoding.
#include <gtest/gtest.h>

#include "platform/core/CodePage.h"
#include "platform/data/RpcCodec.h"

namespace kw {
namespace {

// Builds a two-dimensional array with bounds 1..2 and -1..1, so 2 × 3 = 6 elements, numbered 0 to
// 5 in the order items() visits them. The element at (2, 1) is then replaced by a byte string
// tagged with code page 936. A decoded copy must therefore keep a negative low bound, a second
// dimension and a per-element code page.
Variant Grid() {
    VarArray grid({ArrayBound{1, 2}, ArrayBound{-1, 1}});
    int n = 0;
    for (Variant& item : grid.items()) item = Variant(n++);
    grid.at({2, 1}) = Variant(std::string("\xb7\xbd\xb0\xb8", 4), 936);
    return Variant(std::move(grid));
}

// The label only names the instantiated test, through the name generator passed as the last
// argument of INSTANTIATE_TEST_SUITE_P.
struct RoundTripCase {
    const char* label;
    Variant value;
};

class VariantRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Equality alone is not the whole check: the kind and the code page are compared separately. For
// arrays, each dimension's low and high bound is also compared, with dimensions counted from 1.
TEST_P(VariantRoundTrip, DecodesToTheSameKindValueAndCodePage) {
    const Variant& value = GetParam().value;
    Variant back = DecodeVariant(EncodeVariant(value));
    EXPECT_EQ(back.type(), value.type());
    EXPECT_EQ(back.codePage(), value.codePage());
    EXPECT_TRUE(back == value);
    if (value.isArray()) {
        ASSERT_EQ(back.dimCount(), value.dimCount());
        for (int d = 1; d <= value.dimCount(); ++d) {
            EXPECT_EQ(back.low(d), value.low(d));
            EXPECT_EQ(back.high(d), value.high(d));
        }
    }
}

// The cases sit at the edges a compact encoding could blur. They include both int32 extremes, and
// int64 values both far past and well within 32 bits, which must stay int64. Integral doubles must
// stay double. There are bytes holding NUL and 0xff, a UTF-16 lone surrogate and control
// characters. The empty array has bounds 0..-1, one array is one-based, and arrays are nested.
INSTANTIATE_TEST_SUITE_P(
    Kinds, VariantRoundTrip,
    ::testing::Values(RoundTripCase{"empty", Variant()}, RoundTripCase{"null", Variant::Null()},
                      RoundTripCase{"true", Variant(true)}, RoundTripCase{"false", Variant(false)},
                      RoundTripCase{"int32_min", Variant(INT32_MIN)}, RoundTripCase{"int32_max", Variant(INT32_MAX)},
                      RoundTripCase{"int64", Variant(int64_t{-9000000000000000000})},
                      RoundTripCase{"small_int64", Variant(int64_t{7})}, RoundTripCase{"double", Variant(-1234.5625)},
                      RoundTripCase{"integral_double", Variant(3.0)},
                      RoundTripCase{"integral_double_past_32_bits", Variant(-8.3886e9)},
                      RoundTripCase{"date", Variant::FromDate(45321.75)},
                      RoundTripCase{"bytes_system", Variant(std::string("A\0B\xff", 4))},
                      RoundTripCase{"bytes_936", Variant(std::string("\xb7\xbd\xb0\xb8", 4), 936)},
                      RoundTripCase{"bytes_950", Variant(std::string("\xa4\xe8\xae\xd7", 4), 950)},
                      RoundTripCase{"empty_bytes", Variant(std::string())},
                      RoundTripCase{"wide_chinese", Variant(Utf8ToWide("产品结构明细表"))},
                      RoundTripCase{"wide_pair", Variant(std::u16string(u"a\U0001F600b"))},
                      RoundTripCase{"wide_lone_surrogate", Variant(std::u16string{u'x', char16_t(0xD800), u'y'})},
                      RoundTripCase{"wide_control_chars", Variant(std::u16string(u"\x04\x05\x01\x03"))},
                      RoundTripCase{"empty_array", Variant::Array(0, -1)},
                      RoundTripCase{"one_based", Variant::ArrayOf(1, {Variant(1), Variant::Null(), Variant()})},
                      RoundTripCase{"nested", Variant::ArrayOf({Variant::ArrayOf({Variant(u"x"), Variant::ArrayOf({})}),
                                                                Variant(int64_t{1})})},
                      RoundTripCase{"two_dims", Grid()}),
    [](const auto& info) { return std::string(info.param.label); });

// An automation object reference has no binary form, so encoding a variant that holds one must
// raise ERpcError. TDummy is the smallest AutoObject that can be instantiated.
TEST(RpcCodec, AutomationObjectsCannotBeEncoded) {
    struct TDummy : AutoObject {
        std::string className() const override { return "X.Y"; }
        Variant Invoke(const std::string&, Args&) override { return Variant(); }
    };
    EXPECT_THROW(EncodeVariant(Variant(AutoRef(std::make_shared<TDummy>()))), ERpcError);
}

// Arrays nested levels deep: each level is [low bound 0, the next level].
std::string DeepArray(int levels) {
    std::string deep;
    for (int i = 0; i < levels; ++i) deep += std::string("\x92\x00", 2);
    return deep + std::string("\x91\x00", 2);
}

struct MalformedCase {
    const char* label;
    std::string bytes;
};

class MalformedVariant : public ::testing::TestWithParam<MalformedCase> {};

// Each malformed input must end in ERpcError, not in a returned value or a crash.
TEST_P(MalformedVariant, IsRefused) { EXPECT_THROW(DecodeVariant(GetParam().bytes), ERpcError); }

// Each case breaks the encoding one way, as its label names. A case passes only if decoding
// raises. too_deep uses RpcMaxDepth + 2 levels, so the nesting goes past the depth limit.
INSTANTIATE_TEST_SUITE_P(
    Encodings, MalformedVariant,
    ::testing::Values(MalformedCase{"empty", ""},
                      MalformedCase{"truncated_string", std::string("\xa5"
                                                                    "ab",
                                                                    3)},
                      MalformedCase{"trailing_bytes", std::string("\xc0\xc0", 2)},
                      MalformedCase{"integer_beyond_32_bits", std::string("\xce\x80\x00\x00\x00", 5)},
                      MalformedCase{"map", std::string("\x80", 1)},
                      MalformedCase{"invalid_utf8", std::string("\xa2\xc3\x28", 3)},
                      MalformedCase{"surrogate_in_utf8", std::string("\xa3\xed\xa0\x80", 4)},
                      MalformedCase{"unknown_extension", std::string("\xd4\x09\x00", 3)},
                      MalformedCase{"int64_of_wrong_length", std::string("\xd5\x02\x00\x01", 4)},
                      MalformedCase{"array_without_bounds", std::string("\x90", 1)},
                      MalformedCase{"bounds_not_matching_items", std::string("\x92\x94\x00\x01\x00\x01\xc0", 7)},
                      MalformedCase{"bounds_out_of_order", std::string("\x91\x94\x00\x01\x05\x00", 6)},
                      MalformedCase{"huge_array_announced", std::string("\xdd\x7f\xff\xff\xff\x00", 6)},
                      MalformedCase{"too_deep", DeepArray(RpcMaxDepth + 2)}),
    [](const auto& info) { return std::string(info.param.label); });

// A request whose one argument is an array of count copies of item (packed
// msgpack bytes), with low bound 0.
std::string RequestOfArray(uint32_t count, const std::string& item) {
    // The first 10 bytes are a fixed request prefix that calls Echo and opens the argument array.
    // The array's 4-byte element count follows.
    std::string body(
        "\x94\x00\x01\xa4"
        "Echo"
        "\x91\xdd",
        10);
    // The array holds its low bound before its items, so it has count + 1 elements. For example,
    // count 4000 gives 4001 = 0x00000FA1, which the loop below writes high byte first as 00 00 0F
    // A1.
    const uint32_t fields = count + 1;
    for (int shift = 24; shift >= 0; shift -= 8) body += static_cast<char>((fields >> shift) & 0xFF);
    // This is the low bound 0, placed ahead of the items.
    body += '\0';
    // Reserving once avoids repeated reallocation when count is close to RpcMaxFrameBytes.
    body.reserve(body.size() + count * item.size());
    for (uint32_t i = 0; i < count; ++i) body += item;
    return body;
}

// The decoder must refuse a request whose decoded form would be many times larger than its bytes,
// and it must do so before building it. The error text is expected to mention "decoded".
TEST(RpcCodec, AMessageThatWouldGrowFarBeyondItsSizeIsRefusedBeforeItIsBuilt) {
    // A frame's worth of nils: each byte would become a value of more than a
    // hundred bytes.
    const uint32_t nils = static_cast<uint32_t>(RpcMaxFrameBytes) - 16;
    // The frame budget works out as follows. The prefix takes 10 bytes, the count 4 bytes and the
    // bound 1 byte, 15 in all. Subtracting 16 from RpcMaxFrameBytes for the nils therefore keeps
    // the body within one frame.
    std::string flood = RequestOfArray(nils, std::string(1, '\xc0'));
    try {
        // DecodeRequest takes a body without its 4-byte length header.
        DecodeRequest(flood.data(), flood.size());
        ADD_FAILURE() << "a frame of nils was decoded";
    } catch (const ERpcError& e) {
        EXPECT_NE(std::string(e.what()).find("decoded"), std::string::npos) << e.what();
    }
    // As many nils as the allowance holds, and a frame of text, still pass.
    std::string few = RequestOfArray(4000, std::string(1, '\xc0'));
    EXPECT_EQ(DecodeRequest(few.data(), few.size()).Params[0].array().size(), 4000u);
    // Text almost a full frame long still decodes. This shows the limit is on growth, not on frame
    // size. EncodeRequestFrame output starts with the 4-byte header, so decoding starts at data()
    // + 4.
    std::string text(RpcMaxFrameBytes - 64, 'x');
    std::string large = EncodeRequestFrame(TRpcRequest{1, "Echo", {Variant(text)}});
    EXPECT_TRUE(DecodeRequest(large.data() + 4, large.size() - 4).Params[0] == Variant(text));
}

TEST(RpcCodec, RequestAndResponseFramesCarryTheCall) {
    TRpcRequest request{42, "InsertConTable", {Variant::ArrayOf({Variant(u"方案"), Variant(true)}), Variant(3)}};
    std::string frame = EncodeRequestFrame(request);
    // The length that FrameBodyLength reads from the header must equal everything after those 4
    // bytes.
    ASSERT_EQ(FrameBodyLength(reinterpret_cast<const unsigned char*>(frame.data())), frame.size() - 4);
    TRpcRequest back = DecodeRequest(frame.data() + 4, frame.size() - 4);
    EXPECT_EQ(back.Id, 42u);
    EXPECT_EQ(back.Method, "InsertConTable");
    ASSERT_EQ(back.Params.size(), 2u);
    EXPECT_TRUE(back.Params[0] == request.Params[0]);

    Args after = request.Params;
    after[1] = Variant(4);
    // ChangedArgs compares the argument lists position by position and keeps only the changed
    // ones. Here only index 1 went from 3 to 4, so Written holds the single pair (1, 4).
    TRpcResponse response{42, false, "", Variant(u"ok"), ChangedArgs(request.Params, after)};
    ASSERT_EQ(response.Written.size(), 1u);
    std::string answer = EncodeResponseFrame(response);
    TRpcResponse decoded = DecodeResponse(answer.data() + 4, answer.size() - 4);
    EXPECT_FALSE(decoded.Failed);
    EXPECT_TRUE(decoded.Result == Variant(u"ok"));
    ASSERT_EQ(decoded.Written.size(), 1u);
    EXPECT_EQ(decoded.Written[0].first, 1u);
    EXPECT_TRUE(decoded.Written[0].second == Variant(4));

    // A failed response carries its error text and an empty result.
    TRpcResponse failure{7, true, "unknown method Foo", Variant(), {}};
    std::string failed = EncodeResponseFrame(failure);
    TRpcResponse failedBack = DecodeResponse(failed.data() + 4, failed.size() - 4);
    EXPECT_TRUE(failedBack.Failed);
    EXPECT_EQ(failedBack.Error, "unknown method Foo");
}

// The same bytes under another code page count as a change, while identical lists give no entries.
TEST(RpcCodec, ChangedArgsSeesACodePageChangeAsAChange) {
    Args before{Variant(std::string("abc"), 936)};
    Args after{Variant(std::string("abc"), 950)};
    EXPECT_EQ(ChangedArgs(before, after).size(), 1u);
    EXPECT_TRUE(ChangedArgs(before, before).empty());
}

TEST(RpcCodec, ARequestBodyThatIsNotARequestIsRefused) {
    std::string response = EncodeResponseFrame(TRpcResponse{1, false, "", Variant(), {}});
    // A response body fed to DecodeRequest must be refused, not read as a request.
    EXPECT_THROW(DecodeRequest(response.data() + 4, response.size() - 4), ERpcError);
    std::string arrayOfNothing("\x94\x00\x01\xa1x\xc0", 6);  // arguments are not an array
    EXPECT_THROW(DecodeRequest(arrayOfNothing.data(), arrayOfNothing.size()), ERpcError);
}

}  // namespace
}  // namespace kw
