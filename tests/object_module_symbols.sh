#!/bin/sh
# Checks the relocatable Shift-JIS core object: it defines the core's own
# operations and leaves those of the array and math modules unresolved.
# Usage: object_module_symbols.sh NM OBJECT
nm=$1
object=$2
undefined=$("$nm" -u -C "$object") || exit 2
defined=$("$nm" -C --defined-only "$object") || exit 2
status=0

# The array module: string literals, string and character built-ins,
# arrays, opening files, reading a line from the terminal, the string writers, random numbers.
# The math module: conversions, the mathematical functions, time.
for name in getMojiretsuCell tchar coerce StringEqual charEqual charLess SetArray \
    ArrayCar ArrayCdr topen ReadLine PutString PutStringC Random \
    jSqrt jExpt jExp jLog jSin jCos jTan jAsin jAcos jAtan jEvenp tfloor \
    now LocalTime MakeTime; do
    if ! printf '%s\n' "$undefined" | grep -q "^ *U $name("; then
        echo "not left unresolved: $name"
        status=1
    fi
    if printf '%s\n' "$defined" | grep -q " [A-Za-z] $name("; then
        echo "defined in the core object: $name"
        status=1
    fi
done

# The core: storage, reader, printer, evaluator, top level, ratios,
# arithmetic, LENGTH, the file table and reading a line from a stream.
for name in main getCell getStringCell getMojiCell isKanji gc readFromString \
    GetOneS GetOneSStream SkipTerm MakeQuoteText printS princS eval evalu \
    SetKeyword ReadEvalLoop ReadEvalPrintLoop yakubun Wa Sa Seki Sho jlength \
    tread tclose ReadLineStrm readLineFrom; do
    if ! printf '%s\n' "$defined" | grep -q " T $name\((\|$\)"; then
        echo "not defined in the core object: $name"
        status=1
    fi
done

[ $status -eq 0 ] && echo "the core object resolves its own operations and leaves the modules' open"
exit $status
