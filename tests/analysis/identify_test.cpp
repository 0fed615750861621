#include <gtest/gtest.h>

#include <string>

#include "analysis/identify.h"
#include "core/codec.h"
#include "crack_support.h"
#include "support/russian_texts.h"

namespace zolvar {
namespace {

using testing::RussianTexts;
using testing::Typed;

std::string Ciphertext(Method method, std::size_t text, std::size_t length, std::uint32_t seed) {
    const std::string plain = Typed(RussianTexts()[text], length);
    return testing::Through(method, Direction::Into, testing::RandomTable(method, seed), plain);
}

// Each method's ciphertext under a random table, from 200 characters of text: that
// method first, named, with its evidence; the date-shift key and the picket fence
// by their readings, the others by their codes.
TEST(Identify, NamesTheMethodThatMadeACiphertext) {
    for (const MethodInfo& m : kMethods)
        for (std::uint32_t seed : {1u, 2u}) {
            const Identification id = Identify(Ciphertext(m.method, seed * 5, 200, seed));
            ASSERT_EQ(id.ranking.size(), kMethodCount);
            EXPECT_TRUE(id.Named()) << m.code << ": " << static_cast<int>(id.unnamed);
            EXPECT_EQ(id.ranking.front().method, m.method) << m.code << " seed " << seed;
            EXPECT_FALSE(id.ranking.front().evidence.empty()) << m.code;
            EXPECT_GT(id.ranking.front().likeness, id.ranking[1].likeness) << m.code;
        }
}

// Too little to tell: the ranking stands, but no method is named, and it says why.
TEST(Identify, SaysSoRatherThanGuessOnTooShortACiphertext) {
    for (const MethodInfo& m : kMethods) {
        const Identification id = Identify(Ciphertext(m.method, 3, 30, 7));
        EXPECT_EQ(id.unnamed, Unnamed::TooShort) << m.code;
    }
    EXPECT_EQ(Identify("").unnamed, Unnamed::TooShort);
}

// Russian as it stands is no substitution's work, its letters being Russian's own:
// it reads as the date-shift cipher's work under the key of eight noughts, which
// moves nothing.
TEST(Identify, PlainRussianIsNotTakenForASubstitution) {
    const Identification id = Identify(Typed(RussianTexts()[2], 300));
    ASSERT_FALSE(id.ranking.empty());
    EXPECT_EQ(id.ranking.front().method, Method::Shvg);
    EXPECT_NE(id.ranking.front().evidence.find("00000000"), std::string::npos) << id.ranking.front().evidence;
    for (const Fit& f : id.ranking)
        if (f.method == Method::Shsd) {
            EXPECT_LT(f.likeness, 0.1) << f.evidence;
        }
}

// Text rich in Latin, digits and signs spreads its characters' shares: a
// triplet's codes then come back about as seldom as the book's. What tells them
// apart is what follows two alike codes: the triplet's next codes are alike as
// often as Russian's next characters, the book's three times less often.
TEST(Identify, TellsTheTripletFromTheBookInTextOfManySigns) {
    const std::string text = Cp1251FromUtf8(
        "Пакет libzolvar-dev 2.4.1 ставится командой apt install (см. /usr/share/doc/zolvar/README.gz);\n"
        "адрес 192.168.10.47, порт 8443, MAC 3c:5a:b4:0f:9e:21; ключ SHA-256 9f86d081884c7d65 сверьте\n"
        "с /etc/ssl/certs/zolvar.pem (№ 17, версия 2.4.1-3+deb12u2), затем QUIT.\n");
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u})
        for (const Method method : {Method::Trpl, Method::Knsh}) {
            const std::string cipher =
                testing::Through(method, Direction::Into, testing::RandomTable(method, seed), text);
            const Identification id = Identify(cipher);
            EXPECT_NE(id.ranking.front().method, method == Method::Trpl ? Method::Knsh : Method::Trpl)
                << InfoOf(method).code << " seed " << seed << ": " << id.ranking.front().evidence;
            EXPECT_TRUE(id.Named() && id.ranking.front().method == method)
                << InfoOf(method).code << " seed " << seed << ": " << static_cast<int>(id.unnamed);
        }
}

}  // namespace
}  // namespace zolvar
