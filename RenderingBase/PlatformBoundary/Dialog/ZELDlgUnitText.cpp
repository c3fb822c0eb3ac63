#include "ZELDlgUnitText.h"

#include "ZELDlgUnitTable.h"
#include "ZELNumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string_view>

namespace {

constexpr double MetresPerInch = 0.0254;
constexpr double InchesPerFoot = 12.0;
// Above this the whole inches no longer fit an int.
constexpr double MaxWholeInches = 2147483647.0;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A cursor over typed text.
struct Scanner
{
    const char* p;
    const char* end;

    bool AtEnd() const { return p >= end; }
    char Peek() const { return p < end ? *p : '\0'; }
    void SkipBlanks()
    {
        while (p < end && IsBlank(*p))
            ++p;
    }
    bool Take(char c)
    {
        if (p < end && *p == c) {
            ++p;
            return true;
        }
        return false;
    }
    // An unsigned decimal number: digits with an optional fraction and exponent, or a
    // point and digits. from_chars alone would also take "inf" and "nan".
    bool Number(double& out)
    {
        if (p >= end || !(IsDigit(*p) || *p == '.'))
            return false;
        double parsed = 0.0;
        auto [rest, error] = std::from_chars(p, end, parsed, std::chars_format::general);
        if (error != std::errc() || !std::isfinite(parsed))
            return false;
        p = rest;
        out = parsed;
        return true;
    }
    // A number, or a fraction "n/d" of whole numbers with d > 0.
    bool Amount(double& out, bool& isFraction)
    {
        const char* start = p;
        double n = 0.0;
        if (!Number(n))
            return false;
        isFraction = false;
        bool whole = true;
        for (const char* c = start; c < p; ++c)
            whole = whole && IsDigit(*c);
        if (!whole || Peek() != '/') {
            out = n;
            return true;
        }
        ++p;
        const char* digits = p;
        while (p < end && IsDigit(*p))
            ++p;
        double d = 0.0;
        if (p == digits || std::from_chars(digits, p, d).ec != std::errc() || !(d > 0.0))
            return false;
        out = n / d;
        isFraction = true;
        return true;
    }
    // The inch mark: a double quote, or "in" not followed by a letter.
    bool InchMark()
    {
        if (Take('"'))
            return true;
        if (end - p >= 2 && p[0] == 'i' && p[1] == 'n' && !(end - p > 2 && IsLetter(p[2]))) {
            p += 2;
            return true;
        }
        return false;
    }
};

// [sign] [feet '] [-] [inches] [n/d] [inch mark] [n/d], with at least one mark, so that a
// bare "4 1/2" is not taken for inches.
bool ReadFeetAndInches(const std::string& text, double& metres)
{
    Scanner s{text.data(), text.data() + text.size()};
    s.SkipBlanks();
    bool negative = false;
    if (s.Peek() == '-' || s.Peek() == '+')
        negative = *s.p++ == '-';
    s.SkipBlanks();
    double first = 0.0;
    bool fraction = false;
    if (!s.Amount(first, fraction))
        return false;
    s.SkipBlanks();
    double feet = 0.0, inches = 0.0;
    bool marked = false;
    if (!fraction && s.Take('\'')) {
        feet = first;
        marked = true;
        s.SkipBlanks();
        // "1'-0 63/64\"": the dash of architects between feet and inches.
        if (s.Take('-'))
            s.SkipBlanks();
        if (s.AtEnd()) {
            // Counted in inches, as below: feet past the largest double are refused.
            const double total = feet * InchesPerFoot;
            if (!std::isfinite(total))
                return false;
            metres = (negative ? -1.0 : 1.0) * total * MetresPerInch;
            return true;
        }
        if (!s.Amount(first, fraction))
            return false;
        s.SkipBlanks();
    }
    inches = first;
    bool inchMark = false;
    bool fractionTaken = fraction;
    for (;;) {
        if (!inchMark && s.InchMark()) {
            inchMark = marked = true;
        } else if (!fractionTaken && IsDigit(s.Peek())) {
            double part = 0.0;
            if (!s.Amount(part, fraction) || !fraction)
                return false;
            inches += part;
            fractionTaken = true;
        } else {
            break;
        }
        s.SkipBlanks();
    }
    if (!s.AtEnd() || !marked)
        return false;
    const double total = feet * InchesPerFoot + inches;
    if (!std::isfinite(total))
        return false;
    metres = (negative ? -1.0 : 1.0) * total * MetresPerInch;
    return true;
}

// ".005\"", ".05\"", ".5\"", ".125\"": thousandths of an inch t (1..999), three digits
// with the trailing zeros dropped.
void AppendThousandths(char* out, std::size_t size, int t)
{
    char digits[4] = {static_cast<char>('0' + t / 100), static_cast<char>('0' + t / 10 % 10),
                      static_cast<char>('0' + t % 10), '\0'};
    int last = 2;
    while (last > 0 && digits[last] == '0')
        --last;
    digits[last + 1] = '\0';
    const std::size_t used = std::strlen(out);
    std::snprintf(out + used, size - used, ".%s\"", digits);
}

// " 3/8": n / denominator reduced to lowest terms; nothing for n = 0.
void AppendFraction(char* out, std::size_t size, int n, int denominator)
{
    if (n == 0)
        return;
    const int common = std::gcd(n, denominator);
    const std::size_t used = std::strlen(out);
    std::snprintf(out + used, size - used, " %d/%d", n / common, denominator / common);
}

} // namespace

namespace {

// `value` written in `unit` itself, with `numberFormat` (a number format, or one with a text
// conversion for the symbol after the number).
std::string WriteIn(double value, int unit, const char* numberFormat)
{
    if (ZELDlgUnitTable::IsFeetAndInches(unit)) {
        char text[64];
        return ZELDlgUnitText::WriteFeetAndInches(text, sizeof text, value, unit);
    }
    const ZELDlgUnitTable::Row* row = ZELDlgUnitTable::Find(unit);
    const char* symbol = row && row->symbol ? row->symbol : "";
    const double shown = ZELDlgUnitTable::ToShown(value, unit);
    if (numberFormat && ZELNumberFormat::IsSafeWithText(numberFormat)) {
        char text[64];
        ZELNumberFormat::Format(text, sizeof text, shown, symbol, numberFormat);
        return text;
    }
    std::string text = ZELNumberFormat::Format(shown, numberFormat, "%g");
    if (*symbol) {
        text += ' ';
        text += symbol;
    }
    return text;
}

// The first number of a text that a printf conversion wrote for a finite number, with its
// sign: infinite when the rounded number passes the largest double ("1.7977e+308"), zero
// when the caller's format left no number to read (text cut at the end of the buffer).
double WrittenNumber(const std::string& text)
{
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && !IsDigit(*p) && !(*p == '.' && p + 1 < end && IsDigit(p[1])))
        ++p;
    if (p == end)
        return 0.0;
    const bool negative = p > text.data() && p[-1] == '-';
    double number = 0.0;
    const auto [rest, error] = std::from_chars(p, end, number, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // Too small is a number close to zero, which reads back; too large does not.
        const char* e = std::find_if(p, rest, [](char c) { return c == 'e' || c == 'E'; });
        return e + 1 < rest && e[1] == '-' ? 0.0 : HUGE_VAL;
    }
    return negative ? -number : number;
}

// `value` written in `unit` with `numberFormat` into `text`; true when that reads back to a
// finite value.
bool WritesReadably(double value, int unit, const char* numberFormat, std::string& text)
{
    // Feet and inches count inches, a finer unit than their foot factor says; they write a
    // huge length as inches, which only shrink on reading.
    const bool feetAndInches = ZELDlgUnitTable::IsFeetAndInches(unit);
    const double shown = feetAndInches ? std::fabs(value) / MetresPerInch : ZELDlgUnitTable::ToShown(value, unit);
    text = WriteIn(value, unit, numberFormat);
    if (!std::isfinite(shown))
        return false;
    const double number = WrittenNumber(text);
    return std::isfinite(number) && (feetAndInches || std::isfinite(ZELDlgUnitTable::FromShown(number, unit)));
}

// The form of WrittenForm, and its text (for no form: the text in `unit` as it stands).
ZELDlgUnitText::Form ChooseForm(double value, int unit, const char* numberFormat, std::string& text)
{
    using Form = ZELDlgUnitText::Form;
    if (!std::isfinite(value)) {
        text = WriteIn(value, unit, numberFormat);
        return {unit, false};
    }
    const ZELDlgUnitTable::Row* row = ZELDlgUnitTable::Find(unit);
    // A plain number, and a unit outside the table, is its own base.
    const int base = row && row->quantity != ZELDlgControl::MagnitudeNone ? ZELDlgUnitTable::BaseUnit(row->quantity)
                                                                          : unit;
    // The shortest first: the caller's own unit and format.
    const Form forms[] = {{unit, false}, {base, false}, {unit, true}, {base, true}};
    for (const Form& form : forms) {
        if (form.unit < 0 && form.unit != unit)
            continue;
        if (WritesReadably(value, form.unit, form.exact ? ZELDlgUnitText::ExactFormat : numberFormat, text))
            return form;
    }
    text = WriteIn(value, unit, numberFormat);
    return {-1, false};
}

} // namespace

ZELDlgUnitText::Form ZELDlgUnitText::WrittenForm(double value, int unit, const char* numberFormat)
{
    std::string text;
    return ChooseForm(value, unit, numberFormat, text);
}

std::string ZELDlgUnitText::Write(double value, int unit, const char* numberFormat)
{
    std::string text;
    ChooseForm(value, unit, numberFormat, text);
    return text;
}

char* ZELDlgUnitText::WriteFeetAndInches(char* out, std::size_t size, double metres, int unit)
{
    if (!out || size == 0)
        return out;
    // A length below zero keeps its "-" even when it rounds to nothing ("-0\""); negative
    // zero is not below zero and gets none.
    const char* sign = metres < 0 ? "-" : "";
    const double inches = std::fabs(metres) / MetresPerInch;
    if (!(inches <= MaxWholeInches)) {
        // With a point whatever the locale, as everything else here.
        const std::string number = ZELNumberFormat::Format(inches, "%.5g");
        std::snprintf(out, size, "%s%s\"", sign, number.c_str());
        return out;
    }

    // At most 2147483647 whole inches here, and a carry needs a fraction, so whole + 1
    // never passes the int range.
    int whole = static_cast<int>(inches);
    const double fraction = inches - static_cast<double>(whole);
    int thousandths = 0, sixtyfourths = 0, sixteenths = 0;
    switch (unit) {
    case ZELDlgControl::LengthFeetInch1000:
        thousandths = static_cast<int>(fraction * 1000 + 0.5);
        whole += thousandths / 1000;
        thousandths %= 1000;
        break;
    case ZELDlgControl::LengthFeetInch64:
        sixtyfourths = static_cast<int>(fraction * 64 + 0.5);
        whole += sixtyfourths / 64;
        sixtyfourths %= 64;
        break;
    case ZELDlgControl::LengthFeetInch16:
        sixteenths = static_cast<int>(fraction * 16 + 0.5);
        whole += sixteenths / 16;
        sixteenths %= 16;
        break;
    default:
        // Only the three feet-and-inches units come here; any other is whole inches.
        break;
    }
    const int feet = whole / 12;
    const int inch = whole % 12;

    if (feet != 0 && thousandths == 0 && inch == 0 && sixtyfourths == 0 && sixteenths == 0) {
        std::snprintf(out, size, "%s%d'", sign, feet);
        return out;
    }
    if (thousandths != 0) {
        if (feet != 0)
            std::snprintf(out, size, "%s%d' %d", sign, feet, inch);
        else
            std::snprintf(out, size, "%s%d", sign, inch);
        AppendThousandths(out, size, thousandths);
        return out;
    }
    if (feet != 0)
        std::snprintf(out, size, "%s%d' %d\"", sign, feet, inch);
    else
        std::snprintf(out, size, "%s%d\"", sign, inch);
    if (sixtyfourths != 0)
        AppendFraction(out, size, sixtyfourths, 64);
    else
        AppendFraction(out, size, sixteenths, 16);
    return out;
}

bool ZELDlgUnitText::ReadNumber(const std::string& text, double& value)
{
    Scanner s{text.data(), text.data() + text.size()};
    s.SkipBlanks();
    bool negative = false;
    if (s.Peek() == '+' || s.Peek() == '-')
        negative = *s.p++ == '-';
    double parsed = 0.0;
    if (!s.Number(parsed))
        return false;
    const char* rest = s.p;
    s.SkipBlanks();
    if (!s.AtEnd()) {
        const unsigned char c = static_cast<unsigned char>(s.Peek());
        // strchr also finds the terminator: a NUL in the text is no unit sign.
        const bool unitStart = IsLetter(static_cast<char>(c)) || c >= 0x80 || (c != 0 && std::strchr("%'\"", c));
        // Right after the digits, "1e" is a broken exponent and "0x10" hexadecimal, not
        // the units "e" and "x10".
        const bool brokenNumber = s.p == rest && std::strchr("eExX", c);
        if (!unitStart || brokenNumber)
            return false;
    }
    value = negative ? -parsed : parsed;
    return true;
}

bool ZELDlgUnitText::Read(const std::string& text, int unit, double& value)
{
    const ZELDlgUnitTable::Row* row = ZELDlgUnitTable::Find(unit);
    if (!row || row->quantity == ZELDlgControl::MagnitudeNone)
        return ReadNumber(text, value);

    Scanner s{text.data(), text.data() + text.size()};
    s.SkipBlanks();
    bool negative = false;
    if (s.Peek() == '+' || s.Peek() == '-')
        negative = *s.p++ == '-';
    double number = 0.0;
    if (s.Number(number)) {
        const char* afterNumber = s.p;
        s.SkipBlanks();
        const char* symbolEnd = s.end;
        while (symbolEnd > s.p && IsBlank(symbolEnd[-1]))
            --symbolEnd;
        const std::string_view symbol(s.p, static_cast<std::size_t>(symbolEnd - s.p));
        const double shown = negative ? -number : number;
        // "1e" and "0x10": a broken exponent or a hexadecimal number, never a unit.
        const bool glued = s.p == afterNumber && !symbol.empty() && std::strchr("eExX", symbol.front());
        const int in = symbol.empty() ? unit : glued ? -1 : ZELDlgUnitTable::FindSymbol(symbol, row->quantity, unit);
        if (in >= 0) {
            // A number near the top of the double range may not survive the conversion.
            const double v = ZELDlgUnitTable::FromShown(shown, in);
            if (!std::isfinite(v))
                return false;
            value = v;
            return true;
        }
    }
    if (row->quantity == ZELDlgControl::MagnitudeLength)
        return ReadFeetAndInches(text, value);
    return false;
}
