/*
 * Draws Korean-form contact details from fixed tables, using the caller's DataRandom for every
 * choice. region picks a place by weight. Its area code and postal prefix then feed landline and
 * zipcode, so a caller that reuses one region gets a number and postal code that agree with the
 * address. Number parts start with a digit from 2 to 9 followed by random digits, and the other
 * helpers pick uniformly from small tables through pickFrom.
 */
#include "ContactPools.h"

#include <vector>

namespace {

// The weights are relative: a region with weight 5 is drawn five times as often as one with weight
// 1.
const ContactPools::Region regions[] = {
    {"서울특별시 강남구 역삼동", "02", "135", 5},       {"서울특별시 강남구 삼성동", "02", "135", 3},
    {"서울특별시 강남구 대치동", "02", "135", 3},       {"서울특별시 서초구 서초동", "02", "137", 3},
    {"서울특별시 서초구 반포동", "02", "137", 2},       {"서울특별시 송파구 잠실동", "02", "138", 4},
    {"서울특별시 송파구 가락동", "02", "138", 2},       {"서울특별시 마포구 서교동", "02", "121", 3},
    {"서울특별시 마포구 합정동", "02", "121", 2},       {"서울특별시 종로구 혜화동", "02", "110", 1},
    {"서울특별시 영등포구 여의도동", "02", "150", 2},   {"서울특별시 관악구 신림동", "02", "151", 3},
    {"서울특별시 노원구 상계동", "02", "139", 3},       {"서울특별시 강서구 화곡동", "02", "157", 3},
    {"서울특별시 은평구 불광동", "02", "122", 2},       {"서울특별시 동작구 사당동", "02", "156", 2},
    {"서울특별시 광진구 자양동", "02", "143", 2},       {"서울특별시 성북구 길음동", "02", "136", 2},
    {"경기도 성남시 분당구 정자동", "031", "463", 4},   {"경기도 성남시 분당구 서현동", "031", "463", 3},
    {"경기도 수원시 팔달구 인계동", "031", "442", 3},   {"경기도 고양시 일산동구 장항동", "031", "410", 3},
    {"경기도 용인시 수지구 풍덕천동", "031", "448", 3}, {"경기도 안양시 동안구 평촌동", "031", "431", 2},
    {"경기도 부천시 원미구 중동", "032", "420", 3},     {"경기도 화성시 반송동", "031", "445", 2},
    {"인천광역시 남동구 구월동", "032", "405", 3},      {"인천광역시 연수구 연수동", "032", "406", 2},
    {"부산광역시 해운대구 우동", "051", "612", 3},      {"부산광역시 부산진구 부전동", "051", "614", 2},
    {"대구광역시 수성구 범어동", "053", "706", 2},      {"광주광역시 서구 치평동", "062", "502", 1},
    {"대전광역시 서구 둔산동", "042", "302", 2},        {"대전광역시 유성구 봉명동", "042", "305", 1},
    {"울산광역시 남구 삼산동", "052", "680", 1},        {"강원도 춘천시 효자동", "033", "200", 1},
    {"충청북도 청주시 상당구 북문로", "043", "360", 1}, {"충청남도 천안시 동남구 신부동", "041", "330", 1},
    {"전라북도 전주시 완산구 효자동", "063", "560", 1}, {"전라남도 순천시 조례동", "061", "540", 1},
    {"경상북도 포항시 남구 대잠동", "054", "790", 1},   {"경상남도 창원시 성산구 상남동", "055", "642", 1},
    {"제주특별자치도 제주시 연동", "064", "690", 1},
};

const char* const apartments[] = {
    "현대아파트", "래미안",     "자이",       "푸르지오",   "e편한세상",  "롯데캐슬",
    "아이파크",   "힐스테이트", "주공아파트", "한신아파트", "삼익아파트", "우성아파트",
};

const char* const emailHandles[] = {
    "sky",   "sun",   "happy", "lovely", "star",   "blue", "mint",  "rose", "jjang",  "angel",
    "dream", "cutie", "moon",  "hana",   "sarang", "bom",  "gaeul", "nabi", "dalnim", "haru",
};

const char* const emailDomains[] = {
    "naver.com", "naver.com", "naver.com", "daum.net", "hanmail.net", "gmail.com", "gmail.com", "nate.com",
};

// Picks a uniform element, with the array length N deduced from the array itself, so adding
// entries needs no other change.
template <typename T, std::size_t N> const T& pickFrom(DataRandom& random, const T (&items)[N])
{
    return items[random.range(0, int(N) - 1)];
}

// A number part that never starts with 0 or 1.
QString numberPart(DataRandom& random, int length)
{
    // With length 4, a draw of 3 followed by "812" gives "3812".
    return QString::number(random.range(2, 9)) + random.digits(length - 1);
}

} // namespace

const ContactPools::Region& ContactPools::region(DataRandom& random)
{
    // The cumulative table is built once, on the first call, from the weights in table order. The
    // index that weighted returns therefore lines up with regions.
    static const std::vector<double> cumulative = [] {
        std::vector<double> weights;
        for (const Region& r : regions)
            weights.push_back(r.weight);
        return DataRandom::cumulative(weights);
    }();
    return regions[random.weighted(cumulative)];
}

QString ContactPools::mobile(DataRandom& random)
{
    // Both four-digit parts follow the fixed 010 prefix.
    return QStringLiteral("010-%1-%2").arg(numberPart(random, 4), random.digits(4));
}

QString ContactPools::landline(DataRandom& random, const char* areaCode)
{
    const bool seoul = qstrcmp(areaCode, "02") == 0;
    // A Seoul number gets a four-digit middle part 60 % of the time. Every other area code always
    // gets three digits.
    const int middle = seoul && random.chance(0.6) ? 4 : 3;
    return QStringLiteral("%1-%2-%3")
        .arg(QLatin1String(areaCode), numberPart(random, middle), random.digits(4));
}

QString ContactPools::zipcode(DataRandom& random, const Region& region)
{
    // A prefix of "135" gives "135-" followed by three random digits.
    return QLatin1String(region.zipPrefix) + QLatin1Char('-') + random.digits(3);
}

QString ContactPools::addressDetail(DataRandom& random)
{
    // Apartment addresses make up 65 %. The rest split evenly between the two lot forms, 17.5 %
    // each.
    if (random.chance(0.65)) {
        // The building is 101..120, and the unit is floor * 100 + 1..6, so floor 12 and door 3
        // give 1203.
        return QStringLiteral("%1 %2동 %3호")
            .arg(QString::fromUtf8(pickFrom(random, apartments)))
            .arg(random.range(101, 120))
            .arg(random.range(1, 25) * 100 + random.range(1, 6));
    }
    if (random.chance(0.5))
        return QStringLiteral("%1-%2번지").arg(random.range(1, 999)).arg(random.range(1, 60));
    return QStringLiteral("%1번지 %2층").arg(random.range(1, 999)).arg(random.range(1, 5));
}

QString ContactPools::email(DataRandom& random)
{
    // The handle, a number from 1 to 9999 and a domain are joined. Domains that appear more than
    // once in their table come up proportionally more often; the first one, listed three times,
    // gets 3 in 8 draws.
    return QStringLiteral("%1%2@%3")
        .arg(QLatin1String(pickFrom(random, emailHandles)))
        .arg(random.range(1, 9999))
        .arg(QLatin1String(pickFrom(random, emailDomains)));
}
