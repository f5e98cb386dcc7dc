# pelgrin-data converts a Pelgrin recording to BDF; Python's csv module reads it back with
# the exact labels, and the side file names the source with its SHA-256.
if(NOT PYTHON)
  message(STATUS "no python3: skipped")
  cmake_language(EXIT 77)
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${DATATOOL} convert ${FIXTURES}/cycles.txt -o ${WORK_DIR}/run.bdf.csv
  --date 2026-03-01 RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pelgrin-data convert failed (${rc}): ${err}")
endif()
file(SHA256 ${FIXTURES}/cycles.txt source_hash)
execute_process(COMMAND ${PYTHON} -c "
import csv, json, sys
rows = list(csv.DictReader(open(sys.argv[1], newline='', encoding='utf-8')))
labels = ['Test Time / s', 'Unix Time / s', 'Voltage / V', 'Current / A', 'Cycle Count / 1',
          'Step Count / 1', 'Ambient Temperature / degC', 'Charging Capacity / Ah',
          'Discharging Capacity / Ah', 'Net Capacity / Ah', 'Charging Energy / Wh',
          'Discharging Energy / Wh']
assert list(rows[0].keys()) == labels, list(rows[0].keys())
assert len(rows) == 389, len(rows)
assert float(rows[0]['Unix Time / s']) == 1772355600
assert max(int(r['Cycle Count / 1']) for r in rows) == 2
assert abs(float(rows[-1]['Charging Capacity / Ah']) - 0.18) < 1e-9
side = json.load(open(sys.argv[2], encoding='utf-8'))
assert side['sources'][0]['sha256'] == sys.argv[3], side
assert side['startDate'] == '2026-03-01'
print('read', len(rows), 'rows')
" ${WORK_DIR}/run.bdf.csv ${WORK_DIR}/run.json ${source_hash}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Python could not read the BDF file as expected: ${out}${err}")
endif()
message(STATUS "${out}")
