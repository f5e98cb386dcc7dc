# pelgrin-data curves on three cycles of a cell with two plateaus: Python's csv module reads
# the peak table and the dQ/dV curve back with their exact labels; the peaks sit at the
# plateaus on one track each, and the area under each cycle's dQ/dV is its discharge.
if(NOT PYTHON)
  message(STATUS "no python3: skipped")
  cmake_language(EXIT 77)
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${DATATOOL} curves ${FIXTURES}/plateaus.txt --phase discharge
  --cycles 1-3 --bin 10 --csv ${WORK_DIR}/dqdv.csv --peaks ${WORK_DIR}/peaks.csv
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pelgrin-data curves failed (${rc}): ${err}")
endif()
execute_process(COMMAND ${PYTHON} -c "
import csv, sys
peaks = list(csv.DictReader(open(sys.argv[1], newline='', encoding='utf-8')))
labels = ['Cycle / 1', 'Phase', 'Peak / 1', 'Centre / V', 'Height / mAh/V', 'Area / mAh',
          'Width / V']
assert list(peaks[0].keys()) == labels, list(peaks[0].keys())
assert [int(p['Cycle / 1']) for p in peaks] == [1, 1, 2, 2, 3, 3], peaks
assert all(p['Phase'] == 'discharge' for p in peaks), peaks
# Each plateau on its own track, sinking 5 mV a cycle.
assert [int(p['Peak / 1']) for p in peaks] == [1, 2, 1, 2, 1, 2], peaks
for i, p in enumerate(peaks):
    expected = (3.45, 3.75)[i % 2] - 0.005 * (i // 2)
    assert abs(float(p['Centre / V']) - expected) < 0.005, (expected, p)
    assert float(p['Height / mAh/V']) > 0 and 0 < float(p['Width / V']) < 0.06, p
curve = list(csv.DictReader(open(sys.argv[2], newline='', encoding='utf-8')))
assert list(curve[0].keys()) == ['Cycle / 1', 'Phase', 'Voltage / V', 'dQ/dV / mAh/V']
for cycle, charge in (('1', 300.0), ('2', 294.0), ('3', 288.0)):
    rows = [r for r in curve if r['Cycle / 1'] == cycle]
    volts = [float(r['Voltage / V']) for r in rows]
    step = volts[1] - volts[0]
    assert abs(step - 0.010) < 1e-6, step
    area = sum(float(r['dQ/dV / mAh/V']) for r in rows) * step
    assert abs(area - charge) < 0.005 * charge, (cycle, area)
    shared = sum(float(p['Area / mAh']) for p in peaks if p['Cycle / 1'] == cycle)
    assert abs(shared - area) < 0.05, (cycle, shared, area)
print('read', len(peaks), 'peaks and', len(curve), 'points')
" ${WORK_DIR}/peaks.csv ${WORK_DIR}/dqdv.csv
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Python could not read the curves as expected: ${out}${err}")
endif()
message(STATUS "${out}")
