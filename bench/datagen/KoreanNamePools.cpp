/*
 * Draws Korean personal names: family names by weight from a table of population shares, given
 * names uniformly from one list per gender, and the gender itself at 7 in 10 female. The
 * cumulative weights of the family names are built once and reused by every draw.
 */
#include "KoreanNamePools.h"

#include <vector>

namespace {

struct WeightedName
{
    const char* name;
    // The shares need not add to 100, since weighted() scales its draw by the last running sum.
    double weight; // share of the population in percent
};

// The most common family names with their approximate shares.
const WeightedName familyNames[] = {
    {"김", 21.5},   {"이", 14.7},   {"박", 8.4},    {"최", 4.7}, {"정", 4.3}, {"강", 2.3},    {"조", 2.1},
    {"윤", 2.0},    {"장", 2.0},    {"임", 1.7},    {"한", 1.5}, {"오", 1.4}, {"서", 1.4},    {"신", 1.4},
    {"권", 1.3},    {"황", 1.3},    {"안", 1.3},    {"송", 1.3}, {"류", 1.1}, {"전", 1.1},    {"홍", 1.1},
    {"고", 0.9},    {"문", 0.9},    {"양", 0.9},    {"손", 0.9}, {"배", 0.8}, {"백", 0.8},    {"허", 0.7},
    {"유", 0.7},    {"남", 0.6},    {"심", 0.5},    {"노", 0.4}, {"하", 0.4}, {"곽", 0.4},    {"성", 0.4},
    {"차", 0.4},    {"주", 0.4},    {"우", 0.4},    {"구", 0.4}, {"민", 0.3}, {"진", 0.3},    {"나", 0.3},
    {"지", 0.3},    {"엄", 0.3},    {"변", 0.3},    {"채", 0.3}, {"원", 0.3}, {"방", 0.2},    {"천", 0.2},
    {"공", 0.2},    {"현", 0.2},    {"함", 0.2},    {"염", 0.1}, {"여", 0.1}, {"추", 0.1},    {"도", 0.1},
    {"소", 0.1},    {"석", 0.1},    {"선", 0.1},    {"설", 0.1}, {"마", 0.1}, {"길", 0.1},    {"연", 0.1},
    {"위", 0.1},    {"표", 0.1},    {"명", 0.1},    {"기", 0.1}, {"반", 0.1}, {"왕", 0.1},    {"금", 0.1},
    {"옥", 0.1},    {"육", 0.1},    {"인", 0.1},    {"맹", 0.1}, {"제", 0.1}, {"모", 0.1},    {"탁", 0.1},
    {"국", 0.1},    {"어", 0.1},    {"은", 0.1},    {"편", 0.1}, {"용", 0.1}, {"남궁", 0.05}, {"황보", 0.05},
    {"제갈", 0.03}, {"선우", 0.03}, {"독고", 0.01},
};

const char* const femaleGivenNames[] = {
    "서연", "민서", "지우", "서윤", "지민", "하은", "수빈", "지아", "예은", "윤서", "민지", "지현",
    "수진", "은정", "미영", "혜진", "지영", "은영", "현주", "정희", "미경", "영희", "순자", "경희",
    "정숙", "영숙", "미숙", "은주", "선영", "지혜", "소영", "유진", "민경", "수정", "하나", "아름",
    "보람", "다은", "채원", "예린", "수아", "지유", "서현", "나연", "은비", "혜원", "연희", "명숙",
    "옥순", "숙자", "경숙", "미정", "은희", "현정", "주희", "세영", "가영", "소연", "다현", "유나",
    "하윤", "지원", "시은", "예지", "은지", "혜림", "정은", "미란", "선희", "향숙",
};

const char* const maleGivenNames[] = {
    "민준", "서준", "도윤", "예준", "시우", "하준", "주원", "지호", "지훈", "준서",
    "현우", "건우", "우진", "성민", "동현", "준호", "영수", "영호", "정훈", "성호",
    "상철", "광수", "재현", "태현", "승민", "진우", "민호", "정민", "현수", "종민",
    "상훈", "병철", "기현", "동욱", "성진", "재훈", "용준", "태호", "승현", "영철",
};

const std::vector<double>& familyCumulative()
{
    // Built on the first call and kept afterwards; initialising a static local runs only once,
    // even when threads call at the same time.
    static const std::vector<double> sums = [] {
        std::vector<double> weights;
        for (const WeightedName& n : familyNames)
            weights.push_back(n.weight);
        return DataRandom::cumulative(weights);
    }();
    return sums;
}

template <std::size_t N> QString pickFrom(DataRandom& random, const char* const (&names)[N])
{
    // N comes from the array's type, so a name added to a list is picked with no count to change.
    return QString::fromUtf8(names[random.range(0, int(N) - 1)]);
}

} // namespace

QString KoreanNamePools::familyName(DataRandom& random)
{
    // The weighted index selects the table entry, so the running sums must follow the order of
    // familyNames.
    return QString::fromUtf8(familyNames[random.weighted(familyCumulative())].name);
}

QString KoreanNamePools::givenName(DataRandom& random, Gender gender)
{
    return gender == Gender::Female ? pickFrom(random, femaleGivenNames) : pickFrom(random, maleGivenNames);
}

KoreanNamePools::Gender KoreanNamePools::gender(DataRandom& random)
{
    // A uniform draw below 0.7 gives Female.
    return random.chance(0.7) ? Gender::Female : Gender::Male;
}
