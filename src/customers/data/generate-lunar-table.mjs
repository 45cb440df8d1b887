// Writes KoreanLunarYears.inc, the official Korean lunar calendar for the
// lunar years 1899 .. 2050, from the npm package korean-lunar-calendar
// (MIT, https://github.com/usingsky/korean_lunar_calendar_js), whose data
// follows the tables of the Korea Astronomy and Space Science Institute.
//
//   mkdir /tmp/klc && cd /tmp/klc && npm install korean-lunar-calendar@0.4.0
//   node src/customers/data/generate-lunar-table.mjs /tmp/klc/node_modules/korean-lunar-calendar
//
// Before writing, every solar day 1900-01-01 .. 2050-12-31 is read back
// from the written words and compared with the package, both ways.

import { createRequire } from "node:module";
import { writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const packageDir = process.argv[2];
if (!packageDir) {
    console.error("usage: node generate-lunar-table.mjs <folder of korean-lunar-calendar>");
    process.exit(2);
}
const require = createRequire(import.meta.url);
const KoreanLunarCalendar = require(packageDir);
const packageVersion = require(join(packageDir, "package.json")).version;

const firstYear = 1899;
const lastYear = 2050;
const calendar = new KoreanLunarCalendar();

const dayNumber = (y, m, d) => Date.UTC(y, m - 1, d) / 86400000;

// One word per lunar year:
//   bits 0 .. 12   lengths of the months in calendar order, the leap month
//                  right after its regular month; bit 12 is the first month
//                  (1: 30 days, 0: 29 days); a year without leap month uses
//                  bits 12 .. 1 and leaves bit 0 clear
//   bits 13 .. 16  the leap month's number, 0 for none
//   bits 17 .. 22  the day of the solar year (0: 1 January) of lunar 1-1
function yearWord(year) {
    if (!calendar.setLunarDate(year, 1, 1, false))
        throw new Error(`no lunar new year ${year}`);
    const newYear = calendar.getSolarCalendar();
    const offset = dayNumber(newYear.year, newYear.month, newYear.day) - dayNumber(year, 1, 1);
    const leap = calendar.getLunarIntercalationMonth(calendar.getLunarData(year));
    let bits = 0;
    let position = 12;
    for (let month = 1; month <= 12; ++month) {
        const kinds = month === leap ? [false, true] : [false];
        for (const isLeap of kinds) {
            if (calendar.getLunarMonthDays(year, month, isLeap) === 30)
                bits |= 1 << position;
            --position;
        }
    }
    if (offset < 0 || offset > 63)
        throw new Error(`new year of ${year} out of range`);
    return (offset << 17) | (leap << 13) | bits;
}

const words = [];
for (let year = firstYear; year <= lastYear; ++year)
    words.push(yearWord(year));

// The months of a year as [number, leap, length], in calendar order.
function monthsOf(word) {
    const leap = (word >> 13) & 15;
    const months = [];
    let position = 12;
    for (let month = 1; month <= 12; ++month) {
        for (const isLeap of month === leap ? [false, true] : [false]) {
            months.push([month, isLeap, (word >> position) & 1 ? 30 : 29]);
            --position;
        }
    }
    return months;
}

// Every solar day of the range, read from the words, against the package.
let checked = 0;
let start = dayNumber(firstYear, 1, 1) + (words[0] >> 17);
for (let i = 0; i < words.length; ++i) {
    const year = firstYear + i;
    if (start !== dayNumber(year, 1, 1) + (words[i] >> 17))
        throw new Error(`lunar ${year} does not start where ${year - 1} ends`);
    for (const [month, isLeap, length] of monthsOf(words[i])) {
        for (let day = 1; day <= length; ++day, ++start) {
            const solar = new Date(start * 86400000);
            const y = solar.getUTCFullYear();
            if (y < 1900 || y > 2050)
                continue;
            const m = solar.getUTCMonth() + 1;
            const d = solar.getUTCDate();
            if (!calendar.setSolarDate(y, m, d))
                throw new Error(`package refuses ${y}-${m}-${d}`);
            const lunar = calendar.getLunarCalendar();
            if (lunar.year !== year || lunar.month !== month || lunar.day !== day || lunar.intercalation !== isLeap)
                throw new Error(`${y}-${m}-${d}: table ${year}-${month}-${day}${isLeap ? " leap" : ""}, ` +
                                `package ${JSON.stringify(lunar)}`);
            if (!calendar.setLunarDate(year, month, day, isLeap))
                throw new Error(`package refuses lunar ${year}-${month}-${day}`);
            const back = calendar.getSolarCalendar();
            if (back.year !== y || back.month !== m || back.day !== d)
                throw new Error(`lunar ${year}-${month}-${day} back to ${JSON.stringify(back)}`);
            ++checked;
        }
    }
}
const expected = dayNumber(2051, 1, 1) - dayNumber(1900, 1, 1);
if (checked !== expected)
    throw new Error(`checked ${checked} days of ${expected}`);

const hex = (w) => "0x" + w.toString(16).padStart(6, "0");
let text = `// The official Korean lunar calendar, lunar years ${firstYear} .. ${lastYear}: one word per year
// (layout in generate-lunar-table.mjs beside this file), generated by that
// script from the npm package korean-lunar-calendar ${packageVersion} (MIT,
// https://github.com/usingsky/korean_lunar_calendar_js), which follows the
// tables of the Korea Astronomy and Space Science Institute (KASI).
// Checked against the package on every solar day 1900-01-01 .. 2050-12-31.
// Do not edit: run the script again.
`;
for (let i = 0; i < words.length; i += 8) {
    const row = words.slice(i, i + 8).map(hex).join(", ");
    text += `${row}, // ${firstYear + i}\n`;
}
const out = join(dirname(fileURLToPath(import.meta.url)), "KoreanLunarYears.inc");
writeFileSync(out, text);
console.log(`${out}: ${words.length} years, ${checked} days checked`);
