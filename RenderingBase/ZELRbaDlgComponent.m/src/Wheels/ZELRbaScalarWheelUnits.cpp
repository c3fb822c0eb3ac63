// The process-wide unit table of the scalar wheels and the text of a value in a unit.
#include "ZELRbaScalarWheel.h"

#include "ZELDlgUnitTable.h"
#include "ZELDlgUnitText.h"
#include "ZELNumberFormat.h"
#include "ZELRbaUnitText.h"

#include <cstdio>
#include <cstring>

char** ZELRbaScalarWheel::_unitSymb = nullptr;
double* ZELRbaScalarWheel::_unitMultFactor = nullptr;
double* ZELRbaScalarWheel::_unitPlusFactor = nullptr;

namespace {

char TextBuffer[ZELRbaUnitText::TextSize];
static_assert(ZELDlgUnitTable::Count == ZELRbaScalarWheel::UnitCount, "one row per display unit");

} // namespace

void ZELRbaScalarWheel::FillUnitTables()
{
    // Once per process; the tables are never released. The guard also makes a first use
    // from two threads at once harmless, though the controls live on the UI thread.
    static const bool filled = [] {
        std::size_t poolSize = 0;
        // The toolkit's table, the one the spinners convert with, in the layout of ours.
        for (int u = 0; u < UnitCount; ++u)
            if (const char* symbol = ZELDlgUnitTable::Find(u)->symbol)
                poolSize += std::strlen(symbol) + 1;
        char* pool = new char[poolSize];
        char** symbols = new char*[UnitCount];
        _unitMultFactor = new double[UnitCount];
        _unitPlusFactor = new double[UnitCount];
        for (int u = 0; u < UnitCount; ++u) {
            const ZELDlgUnitTable::Row& row = *ZELDlgUnitTable::Find(u);
            _unitMultFactor[u] = row.factor;
            _unitPlusFactor[u] = row.offset;
            symbols[u] = nullptr;
            if (!row.symbol)
                continue;
            std::size_t length = std::strlen(row.symbol) + 1;
            std::memcpy(pool, row.symbol, length);
            symbols[u] = pool;
            pool += length;
        }
        // Last: a non-null symbol table means all three are filled.
        _unitSymb = symbols;
        return true;
    }();
    (void)filled;
}

void ZELRbaScalarWheel::InitUnit()
{
    UnitText().InitFormat();
    FillUnitTables();
}

ZELRbaUnitText ZELRbaScalarWheel::UnitText()
{
    return ZELRbaUnitText(_textFormat, _customUnitSymbol);
}

char* ZELRbaScalarWheel::WriteStringValue(double value, ZELDlgControl::ZELDlgUnit unit, char* format)
{
    FillUnitTables();
    int row = static_cast<int>(unit);
    // A value too large for the unit or the format is written as the spinner shows it, so
    // that the text reads back ("1e+306 m", not "inf mm"; all digits, not "1.7977e+308 m").
    const ZELDlgUnitText::Form form = ZELDlgUnitText::WrittenForm(value, row, format);
    if (form.unit >= 0)
        row = form.unit;
    char exact[ZELRbaUnitText::FormatSize];
    if (form.exact) {
        std::snprintf(exact, sizeof exact, "%s %%s", ZELDlgUnitText::ExactFormat);
        format = exact;
    }
    if (row < 0 || row >= UnitCount) {
        // Not a unit of the table: the plain number, as for a unit without symbol.
        ZELNumberFormat::Format(TextBuffer, sizeof TextBuffer, value + 0.0, "", format,
                                ZELRbaUnitText::DefaultFormat);
        return TextBuffer;
    }
    if (!_unitSymb[row])
        return ZELDlgUnitText::WriteFeetAndInches(TextBuffer, sizeof TextBuffer, value, row);
    double shown = (value + _unitPlusFactor[row]) * _unitMultFactor[row];
    ZELNumberFormat::Format(TextBuffer, sizeof TextBuffer, shown, _unitSymb[row], format,
                            ZELRbaUnitText::DefaultFormat);
    return TextBuffer;
}
