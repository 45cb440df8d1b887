/*
 * Turns a result code of the SMS service's library into the message shown to the user, looking it
 * up in a fixed table and falling back to a generic text that carries the code.
 */
#include "SuremResultText.h"

#include <map>

QString SuremResultText(int code)
{
    // Built once, on the first call, and shared by every later call; the negative codes sit in the
    // same lookup as the service's own codes.
    static const std::map<int, QString> texts = {
        {0, QStringLiteral("전화번호 중복")},
        {11, QStringLiteral("전화번호 이상")},
        {21, QStringLiteral("서버 접속 실패")},
        {22, QStringLiteral("서버 전송 실패")},
        {23, QStringLiteral("결과 수신 실패")},
        {41, QStringLiteral("타 회사 가입고객 또는 미가입 고객")},
        {67, QStringLiteral("잔액부족")},
        {68, QStringLiteral("고객사 코드 이상")},
        {73, QStringLiteral("미등록 회원 또는 기본료미납")},
        {77, QStringLiteral("호출할 메시지의 내용이 없음.")},
        {78, QStringLiteral("국번 또는 전화번호 뒤 4자리 이상")},
        {80, QStringLiteral("이동통사 번호 이상")},
        {82, QStringLiteral("\"700\",\"800\" 금지업체")},
        {84, QStringLiteral("예약일자 이상")},
        {85, QStringLiteral("호출 URL이 없음")},
        {88, QStringLiteral("데이터 포맷 오류, 비밀번호 맞지 않음 ,기타 오류")},
        {90, QStringLiteral("수신거부 전화번호")},
        {-1, QStringLiteral("접속 실패")},
        {-2, QStringLiteral("잘못된 패킷 사이즈 전송")},
        {-3, QStringLiteral("잘못된 패킷 사이즈 수신")},
    };
    const auto found = texts.find(code);
    // A code missing from the table still yields a message with its number in it, e.g. 55 gives
    // "알수 없는 오류 : 55".
    return found != texts.end() ? found->second : QStringLiteral("알수 없는 오류 : %1").arg(code);
}
