#pragma once

#include <QString>

// The program's commands, by a stable name: menu entries, popup entries and
// the register's buttons that open another subsystem's screen. User rights
// and the main window's menu table refer to commands by these names, never
// by their captions.
namespace CommandIds {

// 관리 메뉴
inline const QString purchasing = QStringLiteral("office.purchasing"); // 상품매입
inline const QString accountBook = QStringLiteral("office.accountBook"); // 금전출납
inline const QString attendance = QStringLiteral("office.attendance"); // 근태관리
inline const QString analysis = QStringLiteral("reports.analysis"); // 보고서
inline const QString changeUser = QStringLiteral("app.changeUser"); // 사용자 변경
inline const QString exitProgram = QStringLiteral("app.exit"); // 종료

// 기초 항목
inline const QString designers = QStringLiteral("office.designers"); // 디자이너
inline const QString setup = QStringLiteral("app.setup"); // 기초설정
inline const QString menuEditor = QStringLiteral("salon.menuEditor"); // 시술 품목 구성
inline const QString zipcodeBook = QStringLiteral("customers.zipcodes"); // 우편번호
inline const QString users = QStringLiteral("app.users"); // 사용자
inline const QString storeInfo = QStringLiteral("app.storeInfo"); // 매장정보
inline const QString dbConnection = QStringLiteral("app.dbConnection"); // 데이터베이스 연결
inline const QString colourCategories = QStringLiteral("salon.colourCategories"); // 염색 처방 구분

// 자료관리
inline const QString backup = QStringLiteral("maintenance.backup"); // 자료 백업
inline const QString restore = QStringLiteral("maintenance.restore"); // 자료 복구
inline const QString storeMove = QStringLiteral("maintenance.storeMove"); // 자료 이전
inline const QString rebuild = QStringLiteral("maintenance.rebuild"); // 자료 정리
inline const QString eventDays = QStringLiteral("customers.eventDays"); // 생일 정리

// 도움말
inline const QString about = QStringLiteral("app.about"); // About
inline const QString help = QStringLiteral("app.help"); // 도움말
inline const QString update = QStringLiteral("app.update"); // 프로그램 업데이트
inline const QString utilityDownload = QStringLiteral("maintenance.utilityDownload"); // 유틸리티 다운로드
inline const QString zipcodeDownload = QStringLiteral("maintenance.zipcodeDownload"); // 우편번호 다운로드

// The register: its buttons and the customer list's popup menu.
inline const QString deleteCustomer = QStringLiteral("customers.delete"); // 삭제
inline const QString reservations = QStringLiteral("salon.reservations"); // 예약
inline const QString customerSheet = QStringLiteral("reports.customerSheet"); // 출력
inline const QString issuePetCard = QStringLiteral("cards.issuePet"); // PET 카드 발급
inline const QString quickSms = QStringLiteral("messaging.quickSms"); // 문자 메세지 발송
inline const QString orderByName = QStringLiteral("customers.orderByName"); // 성명으로 정렬
inline const QString formulaHistory = QStringLiteral("salon.formulaHistory"); // 염색 처방 기록 (고객 카드)

// Screens that hand a list on to messaging and labels.
inline const QString smsToCustomers = QStringLiteral("messaging.smsToCustomers"); // 슈어엠 메세지 전송
inline const QString smsToReservations = QStringLiteral("messaging.smsToReservations"); // 예약 "메세지"
inline const QString xroshot = QStringLiteral("messaging.xroshot"); // 크로샷 문자 보내기
inline const QString emailToCustomers = QStringLiteral("messaging.emailToCustomers"); // 이메일 전송
// The automatic reminders: their rules (기초 항목) and the outbox (관리 메뉴).
inline const QString alarmRules = QStringLiteral("messaging.alarmRules"); // 자동 알림
inline const QString outbox = QStringLiteral("messaging.outbox"); // 발송함
inline const QString addressLabels = QStringLiteral("reports.addressLabels"); // DM 라벨 출력
// Prepaid packages: their kinds and the period's figures (기초 항목), and the
// register's sale and the customer's packages (its popup).
inline const QString packageKinds = QStringLiteral("salon.packageKinds"); // 정액권 종류
inline const QString packageReport = QStringLiteral("salon.packageReport"); // 정액권 현황
inline const QString sellPackage = QStringLiteral("salon.sellPackage"); // 정액권 판매
inline const QString customerPackages = QStringLiteral("salon.customerPackages"); // 정액권 관리

// Pickers another subsystem's screen opens; the choice comes back in the
// command context.
inline const QString pickDesigner = QStringLiteral("office.pickDesigner"); // 디자이너 선택

} // namespace CommandIds
