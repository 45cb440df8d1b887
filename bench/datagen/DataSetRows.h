#pragma once

#include "SalonPools.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

// The rows of a generated data set before they are written. Visits and sales
// are kept compact (they run into millions): texts that repeat point into the
// pools, dates are day numbers counted from the first day of the history.

struct FamilyMember
{
    QString name;
    QString workTel;
    QString mobile;
    QString relation;
    QString birthday;
    QString birthdayThisYear;
    QString birthdayCalendar; // "양" or "음"
};

struct CustomerRecord
{
    QString gono;
    QString name;
    QString level; // "실버", "골드" or "VIP"
    QString tel;
    QString workTel;
    QString mobile;
    QString zipcode;
    QString address1;
    QString address2;
    QString email;
    int issueCount = 0;
    QString birthday;
    QString birthdayThisYear;
    QString birthdayCalendar;
    QString marryday;
    QString marrydayThisYear;
    QString marrydayCalendar;
    int registryDay = 0; // day number
    int designer = 0; // index into SalonPools::designers()
    QString messagesAllowed; // "허용" or "거부"
    QString memo;
    QList<FamilyMember> family;
    double activity = 1.0; // how often the customer comes, relative to others

    // Totals of the history, filled in by the history generator.
    double amount = 0.0;
    double point = 0.0;
    int visits = 0;
    int lastVisitDay = -1; // -1 when the customer never came after registering
    std::array<int, SalonPools::categoryCount> categoryCounts{};
};

struct VisitRow
{
    const QString* style = nullptr; // treatment item
    const QString* cardCompany = nullptr; // nullptr unless paid by card
    const QString* remark = nullptr; // nullptr when none
    double pay = 0.0;
    double point = 0.0; // accrued, or used for a complimentary service
    std::int32_t customer = 0; // index into the customers
    std::int32_t day = 0;
    std::int16_t minute = 0; // minute of the day
    std::int8_t category = 1; // 1 .. 10
    std::int8_t visitor = 0; // 0 the customer, n the n-th family member
    std::int8_t designer = 0;
    SalonPools::PayKind payKind = SalonPools::PayKind::Cash;
    bool service = false; // "서비스": paid with points
};

struct SaleRow
{
    const SalonPools::Product* product = nullptr;
    const QString* cardCompany = nullptr;
    double outPay = 0.0;
    double usePoint = 0.0; // points the sale accrued
    std::int32_t customer = 0;
    std::int32_t day = 0;
    std::int16_t minute = 0;
    std::int8_t visitor = 0;
    std::int8_t designer = 0;
    SalonPools::PayKind payKind = SalonPools::PayKind::Cash;
};
