/*
 * Describes the main window's menu bar as data: four sections, each an ordered list of entries.
 * Each entry pairs a caption with a command id and may also name a TFrmCustomer method to call
 * instead. TFrmCustomer::buildMenus walks the list in order, turning each empty entry into a
 * separator and each other entry into an action through addMenuEntry.
 */
#include "MainMenu.h"

#include "TFrmCustomer.h"
#include "settings/CommandIds.h"

QList<MenuSection> mainMenu()
{
    namespace C = CommandIds;
    using W = TFrmCustomer;
    // Entries with a third member are connected to that window method whether or not the command
    // table holds their command. The others are enabled only when some subsystem registered their
    // command. The empty braces before "종료" are the separator entry.
    return {
        {QStringLiteral("관리 메뉴"),
         {{QStringLiteral("상품매입"), C::purchasing},
          {QStringLiteral("금전출납"), C::accountBook},
          {QStringLiteral("근태관리"), C::attendance},
          {QStringLiteral("보고서"), C::analysis},
          {QStringLiteral("발송함"), C::outbox},
          {QStringLiteral("사용자 변경"), C::changeUser, &W::changeUser},
          {},
          {QStringLiteral("종료"), C::exitProgram, &W::exitProgram}}},
        {QStringLiteral("기초 항목"),
         {{QStringLiteral("디자이너"), C::designers},
          {QStringLiteral("기초설정"), C::setup, &W::openSetup},
          {QStringLiteral("시술 품목 구성"), C::menuEditor},
          {QStringLiteral("우편번호"), C::zipcodeBook},
          {QStringLiteral("사용자"), C::users, &W::openUserList},
          {QStringLiteral("매장정보"), C::storeInfo, &W::openStoreInfo},
          {QStringLiteral("데이터베이스 연결"), C::dbConnection},
          {QStringLiteral("자동 알림"), C::alarmRules},
          {QStringLiteral("정액권 종류"), C::packageKinds},
          {QStringLiteral("정액권 현황"), C::packageReport},
          {QStringLiteral("염색 처방 구분"), C::colourCategories}}},
        {QStringLiteral("자료관리"),
         {{QStringLiteral("자료 백업"), C::backup},
          {QStringLiteral("자료 복구"), C::restore},
          {QStringLiteral("자료 이전"), C::storeMove},
          {QStringLiteral("자료 정리"), C::rebuild},
          {QStringLiteral("생일 정리"), C::eventDays}}},
        {QStringLiteral("도움말"),
         {{QStringLiteral("About"), C::about, &W::openAbout},
          {QStringLiteral("도움말"), C::help, &W::openHelp},
          {QStringLiteral("프로그램 업데이트"), C::update, &W::runUpdateUtility},
          {QStringLiteral("유틸리티 다운로드"), C::utilityDownload},
          {QStringLiteral("우편번호 다운로드"), C::zipcodeDownload}}},
    };
}
