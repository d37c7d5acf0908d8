# Turns the table of space-group settings (number, qualifier, full and compact Hermann-Mauguin symbol,
# Hall symbol; tab separated, '#' comment lines and a header line) into C++ source, so that the
# library carries the table built in and needs no data file at run time.
#   cmake -DIN=space_group_settings.tsv -DOUT=sg_settings_table.cpp -P gen_settings_table.cmake
cmake_policy(SET CMP0007 NEW)
file(STRINGS "${IN}" rows ENCODING UTF-8)
set(body "")
set(count 0)
foreach(row IN LISTS rows)
  if(row MATCHES "^#" OR row MATCHES "^number\t")
    continue()
  endif()
  string(REPLACE "\t" ";" f "${row}")
  list(LENGTH f n)
  if(NOT n EQUAL 5)
    message(FATAL_ERROR "space-group table: a row without five fields: ${row}")
  endif()
  list(GET f 0 number)
  list(GET f 1 qual)
  list(GET f 2 full)
  list(GET f 3 compact)
  list(GET f 4 hall)
  string(REPLACE "\"" "\\\"" hall "${hall}")
  string(APPEND body "    {${number}, \"${qual}\", \"${full}\", \"${compact}\", \"${hall}\"},\n")
  math(EXPR count "${count} + 1")
endforeach()
file(WRITE "${OUT}.tmp" "// Generated from the table of space-group settings; do not edit.\n"
  "#include \"sgcore.h\"\n\nnamespace sgcore {\n\nconst SettingRow SETTINGS[] = {\n${body}};\n"
  "const int NSETTINGS = ${count};\n\n}  // namespace sgcore\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
