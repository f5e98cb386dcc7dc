<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Alarm</name>
    <message>
        <source>通知</source>
        <translation>Notification</translation>
    </message>
    <message>
        <source>デスクトップ通知</source>
        <translation>Desktop notification</translation>
    </message>
    <message>
        <source>音</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>記録停止</source>
        <translation>Stop recording</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>・</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>AlarmCondition</name>
    <message>
        <source>電圧</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>電流</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>周囲温度</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>積算容量</source>
        <translation>Charge</translation>
    </message>
    <message>
        <source>現在の状態の容量</source>
        <translation>Charge in current phase</translation>
    </message>
    <message>
        <source>記録の経過時間</source>
        <translation>Recording time</translation>
    </message>
    <message>
        <source>充電・放電の終了</source>
        <translation>End of charge or discharge</translation>
    </message>
    <message>
        <source>条件「%1」が読めません。「voltage&lt;1.0」のように、量・&lt; または &gt;・しきい値で書いてください。</source>
        <translation>Cannot read the condition &quot;%1&quot;. Write it as quantity, &lt; or &gt;, threshold, like &quot;voltage&lt;1.0&quot;.</translation>
    </message>
    <message>
        <source>量「%1」は使えません。voltage、current、temperature、accumulated、phase-charge、elapsed、phase-ended のどれかです。</source>
        <translation>The quantity &quot;%1&quot; is not available. Use one of voltage, current, temperature, accumulated, phase-charge, elapsed, phase-ended.</translation>
    </message>
    <message>
        <source>しきい値「%1」は数値ではありません。</source>
        <translation>The threshold &quot;%1&quot; is not a number.</translation>
    </message>
    <message>
        <source>（%1 秒継続）</source>
        <translation>(for %1 s)</translation>
    </message>
</context>
<context>
    <name>AlarmDialog</name>
    <message>
        <source>アラームを使う</source>
        <translation>Use alarms</translation>
    </message>
    <message>
        <source>アラーム</source>
        <translation>Alarms</translation>
    </message>
    <message>
        <source>量</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>条件</source>
        <translation>Condition</translation>
    </message>
    <message>
        <source>しきい値</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>継続 (秒)</source>
        <translation>Hold (s)</translation>
    </message>
    <message>
        <source>通知</source>
        <translation>Notification</translation>
    </message>
    <message>
        <source>デスクトップ通知</source>
        <translation>Desktop notification</translation>
    </message>
    <message>
        <source>音</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>記録停止</source>
        <translation>Stop recording</translation>
    </message>
    <message>
        <source>条件が継続時間のあいだ続くと一度だけ動作します。値が反対側に継続時間のあいだ戻ると、再び動作できるようになります。</source>
        <translation>An alarm goes off once when its condition holds for the hold time. It can go off again after the value has been back on the other side for the hold time.</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>より低い</source>
        <translation>below</translation>
    </message>
    <message>
        <source>より高い</source>
        <translation>above</translation>
    </message>
</context>
<context>
    <name>AlarmMonitor</name>
    <message>
        <source>%1 %2 mAh</source>
        <translation>%1 %2 mAh</translation>
    </message>
    <message>
        <source>イベントファイル「%1」に書き込めませんでした（%2）。</source>
        <translation>Could not write the events file &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>&#x3000;値 %1</source>
        <translation>  value %1</translation>
    </message>
    <message>
        <source>&#x3000;記録を停止しました</source>
        <translation>  recording stopped</translation>
    </message>
    <message>
        <source>アラーム: %1</source>
        <translation>Alarm: %1</translation>
    </message>
    <message>
        <source>%1&#x3000;値 %2</source>
        <translation>%1  value %2</translation>
    </message>
</context>
<context>
    <name>AlarmNoticeBar</name>
    <message>
        <source>アラーム</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>BatteryCheckPage</name>
    <message>
        <source>電池チェック</source>
        <translation>Battery Check</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>S字特性目盛</source>
        <translation>S-curve scale</translation>
    </message>
    <message>
        <source>メーター：&#x3000;電池チェックモード</source>
        <translation>Meter: battery check mode</translation>
    </message>
    <message>
        <source>測定電圧は、各電池タイプに標準負荷を接続したときの値を示しています。</source>
        <translation>The voltages are measured with the standard load of each battery type connected.</translation>
    </message>
    <message>
        <source>外周目盛：&#x3000;充電式電池用&#x3000;&#x3000;&#x3000;</source>
        <translation>Outer scale: rechargeable batteries</translation>
    </message>
    <message>
        <source>緑色ゾーン</source>
        <translation>Green zone</translation>
    </message>
    <message>
        <source>充分使用できます</source>
        <translation>Good</translation>
    </message>
    <message>
        <source>黄色ゾーンYellow Zone</source>
        <translation>Yellow zone</translation>
    </message>
    <message>
        <source>満充電状態ではありません</source>
        <translation>Not fully charged</translation>
    </message>
    <message>
        <source>赤色ゾーン</source>
        <translation>Red zone</translation>
    </message>
    <message>
        <source>すぐに充電が必要です</source>
        <translation>Charge now</translation>
    </message>
    <message>
        <source>内周外側目盛：&#x3000;乾電池用&#x3000;&#x3000;&#x3000;</source>
        <translation>Middle scale: dry cells</translation>
    </message>
    <message>
        <source>黄色ゾーン</source>
        <translation>Yellow zone</translation>
    </message>
    <message>
        <source>容量が減っています</source>
        <translation>Running low</translation>
    </message>
    <message>
        <source>交換が必要です</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>内周内側目盛：&#x3000;1.5V/3.0Vのボタン、コイン型電池</source>
        <translation>Inner scale: 1.5 V / 3.0 V button and coin cells</translation>
    </message>
    <message>
        <source>各ゾーンは中段目盛と同じ</source>
        <translation>Zones as on the middle scale</translation>
    </message>
    <message>
        <source>［註１］&#x3000;電池を消耗させないために、測定は５秒以内で行ってください。</source>
        <translation>Note 1: keep each measurement under 5 seconds so as not to drain the battery.</translation>
    </message>
    <message>
        <source>［註２］&#x3000;この表示は目安です。実際に使用可能な状態は、電池を使用する&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;機器によって異なることがあります。</source>
        <translation>Note 2: the reading is a guide only; how long a battery lasts depends on the device it powers.</translation>
    </message>
    <message>
        <source>このメーターは電池チェック専用です。</source>
        <translation>This meter is for battery checks only.</translation>
    </message>
</context>
<context>
    <name>BatteryDataPage</name>
    <message>
        <source>Battery Data</source>
        <translation>Battery Data</translation>
    </message>
    <message>
        <source>電池メーカー</source>
        <translation>Manufacturer</translation>
    </message>
    <message>
        <source>電池材料</source>
        <translation>Chemistry</translation>
    </message>
    <message>
        <source>月・日・年(mm/dd/yyyy)</source>
        <translation>Date (mm/dd/yyyy)</translation>
    </message>
    <message>
        <source>01</source>
        <translation>01</translation>
    </message>
    <message>
        <source>/</source>
        <translation>/</translation>
    </message>
    <message>
        <source>2005</source>
        <translation>2005</translation>
    </message>
    <message>
        <source>100%の容量</source>
        <translation>Full capacity</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>積算放電量（mA時）</source>
        <translation>Total discharge (mAh)</translation>
    </message>
</context>
<context>
    <name>BdfColumns</name>
    <message>
        <source>「%1」の 1 行目: 列「%2」の単位「%3」は使えません。Battery Data Format ではこの量を「%4」と書きます。</source>
        <translation>&quot;%1&quot;, line 1: the unit &quot;%3&quot; of column &quot;%2&quot; cannot be used. The Battery Data Format writes this quantity as &quot;%4&quot;.</translation>
    </message>
    <message>
        <source>「%1」の 1 行目: 必須の列「%2」がありません。</source>
        <translation>&quot;%1&quot;, line 1: the required column &quot;%2&quot; is missing.</translation>
    </message>
</context>
<context>
    <name>BdfWriter</name>
    <message>
        <source>書き出しを中止しました。</source>
        <translation>Export cancelled.</translation>
    </message>
</context>
<context>
    <name>CalibrationEvidence</name>
    <message>
        <source>%1 カウント (%2 mA)</source>
        <translation>%1 counts (%2 mA)</translation>
    </message>
    <message>
        <source>読み取れませんでした</source>
        <translation>could not be read</translation>
    </message>
    <message>
        <source>オフセットの校正が終わりました。

校正前のオフセット: %1
校正後のオフセット: %2

%3 回の測定値 (オフセット 0 で測定):
平均: %4
標準偏差: %5
最小: %6
最大: %7</source>
        <translation>Offset calibration finished.

Offset before: %1
Offset after: %2

%3 readings (taken with offset 0):
Mean: %4
Standard deviation: %5
Minimum: %6
Maximum: %7</translation>
    </message>
    <message>
        <source>

測定値のばらつきが大きいため、校正中にセンス抵抗に電流が流れていた可能性があります。電流が流れていないことを確認して、もう一度校正してください。</source>
        <translation>

The readings spread widely: current may have been flowing through the sense resistor during the calibration. Make sure no current flows and calibrate again.</translation>
    </message>
</context>
<context>
    <name>CellLoader</name>
    <message>
        <source>「%1」はどの測定器の形式でもない表です。ビューアで列の割り当てを決めて開いてください。</source>
        <translation>&quot;%1&quot; is a table in no instrument&apos;s layout. Open it in the viewer and choose its column mapping.</translation>
    </message>
    <message>
        <source>「%1」には記録が含まれていません。</source>
        <translation>&quot;%1&quot; holds no recording.</translation>
    </message>
</context>
<context>
    <name>ChargeDischargePage</name>
    <message>
        <source>電圧メーター切り換え</source>
        <translation>Voltage meter range</translation>
    </message>
    <message>
        <source>3.0V/3.6V充電式電池</source>
        <translation>3.0 V / 3.6 V rechargeable</translation>
    </message>
    <message>
        <source>1.2V充電式電池</source>
        <translation>1.2 V rechargeable</translation>
    </message>
    <message>
        <source>現在のメーター</source>
        <translation>Current range</translation>
    </message>
    <message>
        <source>PIOの切り換え</source>
        <translation>PIO</translation>
    </message>
    <message>
        <source>PORビットの切り換え</source>
        <translation>POR bit</translation>
    </message>
    <message>
        <source>電圧</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>1.0</source>
        <translation>1.0</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>ボルト</source>
        <translation>Volts</translation>
    </message>
    <message>
        <source>0.00 ボルト</source>
        <translation>0.00 V</translation>
    </message>
    <message>
        <source>電流</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>アンペア</source>
        <translation>Amperes</translation>
    </message>
    <message>
        <source>0.000 ミリアンペア</source>
        <translation>0.000 mA</translation>
    </message>
    <message>
        <source>オフセット校正</source>
        <translation>Offset calibration</translation>
    </message>
    <message>
        <source>校正中です．．．少しお待ちください．．．</source>
        <translation>Calibrating... please wait...</translation>
    </message>
    <message>
        <source>積算充電容量</source>
        <translation>Accumulated charge</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>1/2</source>
        <translation>1/2</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <source>残容量</source>
        <translation>Remaining capacity</translation>
    </message>
    <message>
        <source>0.00 ミリアンペア時</source>
        <translation>0.00 mAh</translation>
    </message>
    <message>
        <source>積算容量値の設定</source>
        <translation>Set accumulated charge</translation>
    </message>
    <message>
        <source>周囲温度</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>-125</source>
        <translation>-125</translation>
    </message>
    <message>
        <source>125</source>
        <translation>125</translation>
    </message>
    <message>
        <source>℃</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>0.0  ℃</source>
        <translation>0.0  °C</translation>
    </message>
    <message>
        <source>電源オン時や異なった電池を接続したときには</source>
        <translation>After power-on or connecting another battery,</translation>
    </message>
    <message>
        <source>必ず積算容量値の設定をしてください。</source>
        <translation>always set the accumulated charge.</translation>
    </message>
    <message>
        <source>PIOビットのクリア</source>
        <translation>Clear PIO bit</translation>
    </message>
    <message>
        <source>PIOビットの設定</source>
        <translation>Set PIO bit</translation>
    </message>
    <message>
        <source>PORビットのクリア</source>
        <translation>Clear POR bit</translation>
    </message>
    <message>
        <source>PORビットの設定</source>
        <translation>Set POR bit</translation>
    </message>
</context>
<context>
    <name>ChartKIV</name>
    <message>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <source>ｍA</source>
        <translation>mA</translation>
    </message>
    <message>
        <source>℃</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>mAhr</source>
        <translation>mAhr</translation>
    </message>
</context>
<context>
    <name>ColumnMapping</name>
    <message>
        <source>経過時間 (s)</source>
        <translation>elapsed time (s)</translation>
    </message>
    <message>
        <source>経過時間 (min)</source>
        <translation>elapsed time (min)</translation>
    </message>
    <message>
        <source>経過時間 (h)</source>
        <translation>elapsed time (h)</translation>
    </message>
    <message>
        <source>経過時間 (時:分:秒)</source>
        <translation>elapsed time (h:mm:ss)</translation>
    </message>
    <message>
        <source>ステップ内の経過時間 (時:分:秒、ステップごとに加算)</source>
        <translation>time within the step (h:mm:ss, added up over the steps)</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>時刻 (UTC、1970 年からの秒)</source>
        <translation>clock time (UTC, seconds since 1970)</translation>
    </message>
    <message>
        <source>時刻 (日付と時刻、この計算機の地方時)</source>
        <translation>clock time (date and time, this computer&apos;s local time)</translation>
    </message>
    <message>
        <source>電圧 (V の %1 倍)</source>
        <translation>voltage (%1 × V)</translation>
    </message>
    <message>
        <source>電流 (mA の %1 倍、放電が正)</source>
        <translation>current (%1 × mA, positive while discharging)</translation>
    </message>
    <message>
        <source>電流 (mA の %1 倍、充電が正)</source>
        <translation>current (%1 × mA, positive while charging)</translation>
    </message>
    <message>
        <source>状態 (「%1」は放電)</source>
        <translation>state (&quot;%1&quot; is discharge)</translation>
    </message>
    <message>
        <source>周囲温度 (℃)</source>
        <translation>ambient temperature (°C)</translation>
    </message>
    <message>
        <source>積算容量 (mAh の %1 倍、累積)</source>
        <translation>accumulated charge (%1 × mAh, cumulative)</translation>
    </message>
    <message>
        <source>充電量 (mAh の %1 倍)</source>
        <translation>charge capacity (%1 × mAh)</translation>
    </message>
    <message>
        <source>放電量 (mAh の %1 倍)</source>
        <translation>discharge capacity (%1 × mAh)</translation>
    </message>
    <message>
        <source>ステップごとの容量 (mAh の %1 倍)</source>
        <translation>capacity per step (%1 × mAh)</translation>
    </message>
    <message>
        <source>区切りごとの容量 (mAh の %1 倍、符号付き)</source>
        <translation>capacity per half cycle (%1 × mAh, signed)</translation>
    </message>
    <message>
        <source>容量の区切り</source>
        <translation>capacity restart</translation>
    </message>
    <message>
        <source>機器のサイクル番号</source>
        <translation>instrument&apos;s cycle number</translation>
    </message>
    <message>
        <source>機器のステップ番号</source>
        <translation>instrument&apos;s step number</translation>
    </message>
</context>
<context>
    <name>ColumnMappingDialog</name>
    <message>
        <source>列の割り当て - %1</source>
        <translation>Column Mapping - %1</translation>
    </message>
    <message>
        <source>(保存した割り当て)</source>
        <translation>(saved mappings)</translation>
    </message>
    <message>
        <source>割り当ての名前</source>
        <translation>Mapping name</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>カンマ</source>
        <translation>Comma</translation>
    </message>
    <message>
        <source>セミコロン</source>
        <translation>Semicolon</translation>
    </message>
    <message>
        <source>タブ</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>空白</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>ピリオド (.)</source>
        <translation>Point (.)</translation>
    </message>
    <message>
        <source>カンマ (,)</source>
        <translation>Comma (,)</translation>
    </message>
    <message>
        <source>列名の行</source>
        <translation>Line of column names</translation>
    </message>
    <message>
        <source>区切り文字</source>
        <translation>Delimiter</translation>
    </message>
    <message>
        <source>小数点</source>
        <translation>Decimal separator</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>分</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>hours</translation>
    </message>
    <message>
        <source>時:分:秒</source>
        <translation>h:mm:ss</translation>
    </message>
    <message>
        <source>ステップ内の時:分:秒</source>
        <translation>h:mm:ss within the step</translation>
    </message>
    <message>
        <source>放電の電流が正</source>
        <translation>Discharge current is positive</translation>
    </message>
    <message>
        <source>累積</source>
        <translation>cumulative</translation>
    </message>
    <message>
        <source>ステップごと</source>
        <translation>per step</translation>
    </message>
    <message>
        <source>経過時間</source>
        <translation>Elapsed time</translation>
    </message>
    <message>
        <source>日付と時刻</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>電圧</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>電流</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>周囲温度</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>容量</source>
        <translation>Charge</translation>
    </message>
    <message>
        <source>ステップ番号</source>
        <translation>Step number</translation>
    </message>
    <message>
        <source>読み込む</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>(なし)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>%1 行目からの %2 行:</source>
        <translation>%2 lines from line %1:</translation>
    </message>
    <message>
        <source>割り当て %1</source>
        <translation>Mapping %1</translation>
    </message>
</context>
<context>
    <name>CompareCommand</name>
    <message>
        <source>列の割り当て「%1」を読めません。</source>
        <translation>Cannot read the column mapping &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>「%1」は前のファイルに続く記録として読み込み済みです。</source>
        <translation>&quot;%1&quot; was already read as part of the recording an earlier file begins.</translation>
    </message>
    <message>
        <source>直列 %1 本の組 (容量の幅 %2 %、内部抵抗の幅 %3 % まで): %4 組</source>
        <translation>Groups of %1 in series (capacities within %2 %, resistances within %3 %): %4</translation>
    </message>
    <message>
        <source>組 %1: %2 (%3)</source>
        <translation>Group %1: %2 (%3)</translation>
    </message>
    <message>
        <source>残り: %1</source>
        <translation>Left over: %1</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>「%1」に書き出せません。%2</source>
        <translation>Cannot write &quot;%1&quot;. %2</translation>
    </message>
</context>
<context>
    <name>CompareWindow</name>
    <message>
        <source>「%1」は既にセルとして読み込んであります。</source>
        <translation>&quot;%1&quot; has already been read as a cell.</translation>
    </message>
    <message>
        <source>記録を比較</source>
        <translation>Compare Recordings</translation>
    </message>
    <message>
        <source>記録を追加...</source>
        <translation>Add Recording...</translation>
    </message>
    <message>
        <source>選んだセルを外す</source>
        <translation>Remove Selected Cell</translation>
    </message>
    <message>
        <source>表を CSV に書き出す...</source>
        <translation>Export Table as CSV...</translation>
    </message>
    <message>
        <source>ファイルをここにドロップしても追加できます。</source>
        <translation>Files dropped here are added too.</translation>
    </message>
    <message>
        <source>セルの名前はダブルクリックで変えられます。見出しをクリックすると並べ替えます。</source>
        <translation>Double-click a cell&apos;s name to change it. Click a heading to sort.</translation>
    </message>
    <message>
        <source>組み合わせ</source>
        <translation>Matching</translation>
    </message>
    <message>
        <source>サイクル番号</source>
        <translation>Cycle number</translation>
    </message>
    <message>
        <source>経過時間</source>
        <translation>Elapsed time</translation>
    </message>
    <message>
        <source>放電量の累計</source>
        <translation>Throughput</translation>
    </message>
    <message>
        <source>グラフを保存...</source>
        <translation>Save Chart...</translation>
    </message>
    <message>
        <source>横軸:</source>
        <translation>Horizontal axis:</translation>
    </message>
    <message>
        <source>サイクルごとの放電容量</source>
        <translation>Discharge capacity per cycle</translation>
    </message>
    <message>
        <source>放電容量</source>
        <translation>Discharge Capacity</translation>
    </message>
    <message>
        <source>選んだサイクルの電圧と容量</source>
        <translation>Voltage against capacity of the chosen cycle</translation>
    </message>
    <message>
        <source>容量 (mAh)</source>
        <translation>Capacity (mAh)</translation>
    </message>
    <message>
        <source>電圧 (V)</source>
        <translation>Voltage (V)</translation>
    </message>
    <message>
        <source>電圧 - 容量</source>
        <translation>Voltage - Capacity</translation>
    </message>
    <message>
        <source>選んだサイクルの dQ/dV</source>
        <translation>dQ/dV of the chosen cycle</translation>
    </message>
    <message>
        <source>dQ/dV (mAh/V)</source>
        <translation>dQ/dV (mAh/V)</translation>
    </message>
    <message>
        <source>dQ/dV</source>
        <translation>dQ/dV</translation>
    </message>
    <message>
        <source>最初の完全なサイクル</source>
        <translation>First full cycle</translation>
    </message>
    <message>
        <source>最後の完全なサイクル</source>
        <translation>Last full cycle</translation>
    </message>
    <message>
        <source>番号で指定</source>
        <translation>Cycle number</translation>
    </message>
    <message>
        <source>放電</source>
        <translation>Discharge</translation>
    </message>
    <message>
        <source>充電</source>
        <translation>Charge</translation>
    </message>
    <message>
        <source>曲線のサイクル:</source>
        <translation>Curves of:</translation>
    </message>
    <message>
        <source>比べる記録を追加</source>
        <translation>Add a Recording to Compare</translation>
    </message>
    <message>
        <source>記録と測定器のデータ (*.txt *.csv *.bdf *.gz *.mpt *.tsv *.dat);;すべてのファイル (*)</source>
        <translation>Recordings and instrument data (*.txt *.csv *.bdf *.gz *.mpt *.tsv *.dat);;All files (*)</translation>
    </message>
    <message>
        <source>経過時間 (h)</source>
        <translation>Elapsed time (h)</translation>
    </message>
    <message>
        <source>放電量の累計 (Ah)</source>
        <translation>Discharged in all (Ah)</translation>
    </message>
    <message>
        <source>放電容量 (mAh)</source>
        <translation>Discharge capacity (mAh)</translation>
    </message>
    <message>
        <source>選んだサイクルの%1がないセル: %2</source>
        <translation>Cells without a %1 in the chosen cycle: %2</translation>
    </message>
    <message>
        <source>比較の表を CSV に書き出す</source>
        <translation>Export the Comparison as CSV</translation>
    </message>
    <message>
        <source>CSV ファイル (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>「%1」に書き出せません。%2</source>
        <translation>Cannot write &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>報告書を作成...</source>
        <translation>Make Report...</translation>
    </message>
    <message>
        <source>選んだセル (選んでいなければ最初のセル) の記録の報告書に、この比較の表を加えます。</source>
        <translation>A report of the chosen cell's recording (the first cell's when none is chosen), with this comparison's table in it.</translation>
    </message>
</context>
<context>
    <name>ComparisonTable</name>
    <message>
        <source>セル</source>
        <translation>Cell</translation>
    </message>
    <message>
        <source>最初の放電容量 (mAh)</source>
        <translation>First discharge capacity (mAh)</translation>
    </message>
    <message>
        <source>最初の放電電力量 (mWh)</source>
        <translation>First discharge energy (mWh)</translation>
    </message>
    <message>
        <source>最後の放電容量 (mAh)</source>
        <translation>Last discharge capacity (mAh)</translation>
    </message>
    <message>
        <source>最後の放電電力量 (mWh)</source>
        <translation>Last discharge energy (mWh)</translation>
    </message>
    <message>
        <source>容量維持率 (%)</source>
        <translation>Capacity retention (%)</translation>
    </message>
    <message>
        <source>平均クーロン効率 (%)</source>
        <translation>Mean coulombic efficiency (%)</translation>
    </message>
    <message>
        <source>平均エネルギー効率 (%)</source>
        <translation>Mean energy efficiency (%)</translation>
    </message>
    <message>
        <source>内部抵抗 (mΩ)</source>
        <translation>Internal resistance (mΩ)</translation>
    </message>
    <message>
        <source>完全なサイクル</source>
        <translation>Full cycles</translation>
    </message>
    <message>
        <source>サイクル</source>
        <translation>Cycles</translation>
    </message>
    <message>
        <source>記録の長さ</source>
        <translation>Span</translation>
    </message>
    <message>
        <source>残り</source>
        <translation>left over</translation>
    </message>
    <message>
        <source>容量の幅 %1 %、抵抗の幅 %2 %</source>
        <translation>capacities within %1 %, resistances within %2 %</translation>
    </message>
    <message>
        <source>組</source>
        <translation>Group</translation>
    </message>
</context>
<context>
    <name>ConversionError</name>
    <message>
        <source>数値 %1 は%2に変換できません。</source>
        <translation>The number %1 cannot be converted to a%2.</translation>
    </message>
    <message>
        <source> 32 ビット整数</source>
        <translation> 32-bit integer</translation>
    </message>
    <message>
        <source> 16 ビット整数</source>
        <translation> 16-bit integer</translation>
    </message>
</context>
<context>
    <name>CopyBytestoEEPROM</name>
    <message>
        <source>内部エラー: アドレス %1 は EEPROM ブロック %2 の外です。</source>
        <translation>Internal error: address %1 is outside EEPROM block %2.</translation>
    </message>
</context>
<context>
    <name>CsvExport</name>
    <message>
        <source>書き出しを中止しました。</source>
        <translation>The export was cancelled.</translation>
    </message>
</context>
<context>
    <name>CurveCharts</name>
    <message>
        <source>電圧-容量</source>
        <translation>Voltage-capacity</translation>
    </message>
    <message>
        <source>容量 (mAh)</source>
        <translation>Capacity (mAh)</translation>
    </message>
    <message>
        <source>電圧 (V)</source>
        <translation>Voltage (V)</translation>
    </message>
    <message>
        <source>dQ/dV</source>
        <translation>dQ/dV</translation>
    </message>
    <message>
        <source>dQ/dV (mAh/V)</source>
        <translation>dQ/dV (mAh/V)</translation>
    </message>
    <message>
        <source>dV/dQ</source>
        <translation>dV/dQ</translation>
    </message>
    <message>
        <source>dV/dQ (mV/mAh)</source>
        <translation>dV/dQ (mV/mAh)</translation>
    </message>
    <message>
        <source>サイクル %1</source>
        <translation>Cycle %1</translation>
    </message>
    <message>
        <source>ピーク</source>
        <translation>Peaks</translation>
    </message>
</context>
<context>
    <name>CurveNotes</name>
    <message>
        <source>ビン幅 %1 mV は電圧の読みの刻み %2 mV の 2 倍より狭いため、%3 mV にしました。</source>
        <translation>The bin width of %1 mV is narrower than twice the voltage reading&apos;s step of %2 mV, so %3 mV is used.</translation>
    </message>
    <message numerus="yes">
        <source>%n サイクルの定電圧の部分 (計 %1 mAh) を除きました。</source>
        <translation>
            <numerusform>Left out the constant-voltage part of %n cycle (%1 mAh in all).</numerusform>
            <numerusform>Left out the constant-voltage parts of %n cycles (%1 mAh in all).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>相の途中の休止 %n サンプルを除きました。</source>
        <translation>
            <numerusform>Left out %n sample at rest inside a phase.</numerusform>
            <numerusform>Left out %n samples at rest inside a phase.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>記録の中断 %n 箇所で曲線を切りました (つなぎません)。</source>
        <translation>
            <numerusform>The curves stop at %n break in the recording (never bridged).</numerusform>
            <numerusform>The curves stop at %n breaks in the recording (never bridged).</numerusform>
        </translation>
    </message>
    <message>
        <source>サイクル %1 は記録にないか、この相がありません。</source>
        <translation>Cycle %1 is not in the recording or has no such phase.</translation>
    </message>
</context>
<context>
    <name>CurvesCommand</name>
    <message>
        <source>「%1」に書き出せません。%2</source>
        <translation>Cannot write &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>選んだサイクルに充電はありません。</source>
        <translation>The chosen cycles hold no charge.</translation>
    </message>
    <message>
        <source>選んだサイクルに放電はありません。</source>
        <translation>The chosen cycles hold no discharge.</translation>
    </message>
</context>
<context>
    <name>CurvesPanel</name>
    <message>
        <source>放電</source>
        <translation>Discharge</translation>
    </message>
    <message>
        <source>充電</source>
        <translation>Charge</translation>
    </message>
    <message>
        <source>例 1,3,5-8</source>
        <translation>e.g. 1,3,5-8</translation>
    </message>
    <message>
        <source>表示するサイクルの番号。空のときは最初から最後まで %1 個を選びます。</source>
        <translation>The numbers of the cycles to show. Left empty, %1 are chosen from the first to the last.</translation>
    </message>
    <message>
        <source>サイクルの始めから数える</source>
        <translation>Count from the cycle&apos;s start</translation>
    </message>
    <message>
        <source>容量を相の始めの 0 からではなく、サイクルの始めからの正味の充電量で表します。</source>
        <translation>Shows the capacity as the net charge since the start of the cycle instead of from 0 at the start of the phase.</translation>
    </message>
    <message>
        <source>dQ/dV の電圧のビン幅。電圧の読みの刻みの 2 倍より狭くはしません。</source>
        <translation>The width of dQ/dV&apos;s voltage bins; never narrower than twice the voltage reading&apos;s step.</translation>
    </message>
    <message>
        <source>平滑化のガウス関数の半値全幅。0 で平滑化しません。</source>
        <translation>The full width at half maximum of the smoothing Gaussian; 0 for no smoothing.</translation>
    </message>
    <message>
        <source>電圧-容量</source>
        <translation>Voltage-capacity</translation>
    </message>
    <message>
        <source>dQ/dV</source>
        <translation>dQ/dV</translation>
    </message>
    <message>
        <source>dV/dQ</source>
        <translation>dV/dQ</translation>
    </message>
    <message>
        <source>曲線を CSV として書き出す...</source>
        <translation>Export Curves as CSV...</translation>
    </message>
    <message>
        <source>ピークの表を CSV として書き出す...</source>
        <translation>Export Peak Table as CSV...</translation>
    </message>
    <message>
        <source>サイクル</source>
        <translation>Cycle</translation>
    </message>
    <message>
        <source>ビン幅</source>
        <translation>Bin</translation>
    </message>
    <message>
        <source>平滑化 (半値全幅)</source>
        <translation>Smoothing (FWHM)</translation>
    </message>
    <message>
        <source>ピーク</source>
        <translation>Peak</translation>
    </message>
    <message>
        <source>中心 (V)</source>
        <translation>Centre (V)</translation>
    </message>
    <message>
        <source>高さ (mAh/V)</source>
        <translation>Height (mAh/V)</translation>
    </message>
    <message>
        <source>面積 (mAh)</source>
        <translation>Area (mAh)</translation>
    </message>
    <message>
        <source>幅 (mV)</source>
        <translation>Width (mV)</translation>
    </message>
    <message>
        <source>「%1」はサイクル番号の並び (例 1,3,5-8) ではありません。</source>
        <translation>&quot;%1&quot; is no list of cycle numbers (such as 1,3,5-8).</translation>
    </message>
    <message>
        <source>全 %1 サイクルから %2 サイクルを表示しています。</source>
        <translation>Showing %2 of %1 cycles.</translation>
    </message>
    <message>
        <source>曲線</source>
        <translation>curves</translation>
    </message>
    <message>
        <source>CSV ファイル (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>「%1」に書き出せません。
%2</source>
        <translation>Cannot write &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>_電圧容量.csv</source>
        <translation>_voltage-capacity.csv</translation>
    </message>
    <message>
        <source>_dQdV.csv</source>
        <translation>_dQdV.csv</translation>
    </message>
    <message>
        <source>_dVdQ.csv</source>
        <translation>_dVdQ.csv</translation>
    </message>
    <message>
        <source>曲線を CSV として書き出す</source>
        <translation>Export Curves as CSV</translation>
    </message>
    <message>
        <source>ピークの表を CSV として書き出す</source>
        <translation>Export Peak Table as CSV</translation>
    </message>
    <message>
        <source>_ピーク.csv</source>
        <translation>_peaks.csv</translation>
    </message>
</context>
<context>
    <name>CycleAnalysisPanel</name>
    <message>
        <source>&lt;b&gt;サイクル解析&lt;/b&gt;</source>
        <translation>&lt;b&gt;Cycle analysis&lt;/b&gt;</translation>
    </message>
    <message>
        <source>電流がこの値を超えると充電、-この値を下回ると放電、その間は休止とみなします。</source>
        <translation>Current above this value counts as charging, below minus this value as discharging, in between as rest.</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>これより短い (または 3 サンプル未満の) 充電・放電・休止は、前後の相に含めます。</source>
        <translation>Charge, discharge and rest phases shorter than this (or with fewer than 3 samples) join the phases around them.</translation>
    </message>
    <message>
        <source>表を CSV として書き出す...</source>
        <translation>Export Table as CSV...</translation>
    </message>
    <message>
        <source>しきい値</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>最短の長さ</source>
        <translation>Shortest phase</translation>
    </message>
    <message>
        <source>サイクルごとの放電容量と効率</source>
        <translation>Discharge capacity and efficiency per cycle</translation>
    </message>
    <message>
        <source>放電容量 (mAh)</source>
        <translation>Discharge capacity (mAh)</translation>
    </message>
    <message>
        <source>クーロン効率 (%)</source>
        <translation>Coulombic efficiency (%)</translation>
    </message>
    <message>
        <source>エネルギー効率 (%)</source>
        <translation>Energy efficiency (%)</translation>
    </message>
    <message>
        <source>サイクル</source>
        <translation>Cycle</translation>
    </message>
    <message>
        <source>解析中...</source>
        <translation>Analysing...</translation>
    </message>
    <message>
        <source>_サイクル.csv</source>
        <translation>_cycles.csv</translation>
    </message>
    <message>
        <source>表を CSV として書き出す</source>
        <translation>Export Table as CSV</translation>
    </message>
    <message>
        <source>CSV ファイル (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>「%1」に書き出せません。
%2</source>
        <translation>Cannot write &quot;%1&quot;.
%2</translation>
    </message>
    <message numerus="yes">
        <source>サイクル %n</source>
        <translation>
            <numerusform>%n cycle</numerusform>
            <numerusform>%n cycles</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>、相 %n</source>
        <translation>
            <numerusform>, %n phase</numerusform>
            <numerusform>, %n phases</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>、うち部分サイクル %n</source>
        <translation>
            <numerusform>, %n of them partial</numerusform>
            <numerusform>, %n of them partial</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>、記録の中断 %n 回</source>
        <translation>
            <numerusform>, %n recording gap</numerusform>
            <numerusform>, %n recording gaps</numerusform>
        </translation>
    </message>
    <message>
        <source>表</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>サイクルごとのグラフ</source>
        <translation>Per-cycle chart</translation>
    </message>
    <message>
        <source>マーカー A を始まりに、B を終わりに置く</source>
        <translation>Put marker A at the start, B at the end</translation>
    </message>
    <message>
        <source>マーカー A を始まりに置く</source>
        <translation>Put marker A at the start</translation>
    </message>
    <message>
        <source>マーカー B を終わりに置く</source>
        <translation>Put marker B at the end</translation>
    </message>
</context>
<context>
    <name>CycleReport</name>
    <message>
        <source>サイクル / 相</source>
        <translation>Cycle / phase</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>End</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>充電量 (mAh)</source>
        <translation>Charged (mAh)</translation>
    </message>
    <message>
        <source>充電電力量 (mWh)</source>
        <translation>Charged energy (mWh)</translation>
    </message>
    <message>
        <source>放電量 (mAh)</source>
        <translation>Discharged (mAh)</translation>
    </message>
    <message>
        <source>放電電力量 (mWh)</source>
        <translation>Discharged energy (mWh)</translation>
    </message>
    <message>
        <source>クーロン効率 (%)</source>
        <translation>Coulombic efficiency (%)</translation>
    </message>
    <message>
        <source>エネルギー効率 (%)</source>
        <translation>Energy efficiency (%)</translation>
    </message>
    <message>
        <source>容量 初回比 (%)</source>
        <translation>Capacity vs. first (%)</translation>
    </message>
    <message>
        <source>開始電圧 (V)</source>
        <translation>Start voltage (V)</translation>
    </message>
    <message>
        <source>終了電圧 (V)</source>
        <translation>End voltage (V)</translation>
    </message>
    <message>
        <source>平均電圧 (V)</source>
        <translation>Mean voltage (V)</translation>
    </message>
    <message>
        <source>最低電圧 (V)</source>
        <translation>Minimum voltage (V)</translation>
    </message>
    <message>
        <source>最高電圧 (V)</source>
        <translation>Maximum voltage (V)</translation>
    </message>
    <message>
        <source>平均電流 (mA)</source>
        <translation>Mean current (mA)</translation>
    </message>
    <message>
        <source>最低温度 (℃)</source>
        <translation>Minimum temperature (°C)</translation>
    </message>
    <message>
        <source>最高温度 (℃)</source>
        <translation>Maximum temperature (°C)</translation>
    </message>
    <message>
        <source>内部抵抗 (mΩ)</source>
        <translation>Internal resistance (mΩ)</translation>
    </message>
    <message>
        <source>備考</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>サイクル %1</source>
        <translation>Cycle %1</translation>
    </message>
    <message>
        <source>充電と放電の両方を含まないサイクル</source>
        <translation>Cycle without both a charge and a discharge</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>この間は積算しません</source>
        <translation>not accumulated over this gap</translation>
    </message>
    <message>
        <source>サイクル</source>
        <translation>Cycle</translation>
    </message>
    <message>
        <source>充電の電流積分 (mAh)</source>
        <translation>Integrated current in (mAh)</translation>
    </message>
    <message>
        <source>放電の電流積分 (mAh)</source>
        <translation>Integrated current out (mAh)</translation>
    </message>
    <message>
        <source>部分サイクル</source>
        <translation>Partial cycle</translation>
    </message>
    <message numerus="yes">
        <source>積算容量の跳び %n か所を電流の積分で補いました</source>
        <translation>
            <numerusform>%n jump in the accumulated charge filled in from the integrated current</numerusform>
            <numerusform>%n jumps in the accumulated charge filled in from the integrated current</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>積算容量が表示の上限 2000 mAh にあった %n 区間を電流の積分で補いました</source>
        <translation>
            <numerusform>%n step at the display limit of 2000 mAh taken from the integrated current</numerusform>
            <numerusform>%n steps at the display limit of 2000 mAh taken from the integrated current</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>時計の変更 %n 回をまたいで積算しました</source>
        <translation>
            <numerusform>Integrated across %n clock change</numerusform>
            <numerusform>Integrated across %n clock changes</numerusform>
        </translation>
    </message>
    <message>
        <source>はい</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>記録の開始で途中から始まるサイクル</source>
        <translation>cycle already running when the recording began</translation>
    </message>
    <message>
        <source>記録の終了で途中で終わるサイクル</source>
        <translation>cycle still running when the recording ended</translation>
    </message>
    <message numerus="yes">
        <source>記録の中断 %n 回</source>
        <translation>
            <numerusform>%n recording gap</numerusform>
            <numerusform>%n recording gaps</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DataCommandLine</name>
    <message>
        <source>使い方は %1 --help で表示します。</source>
        <translation>%1 --help shows the usage.</translation>
    </message>
    <message>
        <source>この説明を表示します。</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>版を表示します。</source>
        <translation>Shows the version.</translation>
    </message>
    <message>
        <source>どの測定器の形式でもない表を読む列の割り当て (ビューアで保存した JSON)。</source>
        <translation>the column mapping for a table of no instrument&apos;s layout (JSON saved by the viewer).</translation>
    </message>
    <message>
        <source>Pelgrin の記録ファイルの最初の日付 (YYYY-MM-DD)。省略時はファイルの更新日時から求めます。</source>
        <translation>the first date of a Pelgrin log file (YYYY-MM-DD); by default taken from the file&apos;s modification time.</translation>
    </message>
    <message>
        <source>読み込むファイル。</source>
        <translation>the files to read.</translation>
    </message>
    <message>
        <source>コマンドがありません (%1)。</source>
        <translation>no command given (%1).</translation>
    </message>
    <message>
        <source>「%1」というコマンドはありません (%2)。</source>
        <translation>there is no command &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>読み込むファイルがありません。</source>
        <translation>no file to read.</translation>
    </message>
    <message>
        <source>convert には書き出すファイル (-o OUT) が必要です。</source>
        <translation>convert needs a file to write (-o OUT).</translation>
    </message>
    <message>
        <source>「%1」の形式が分かりません。名前を .bdf.csv、.bdf、.bdf.gz、.csv または .txt で終えてください。</source>
        <translation>the format of &quot;%1&quot; is unknown; end its name in .bdf.csv, .bdf, .bdf.gz, .csv or .txt.</translation>
    </message>
    <message>
        <source>--threshold「%1」は 0 以上の数 (mA) ではありません。</source>
        <translation>--threshold &quot;%1&quot; is not a number of 0 or more (mA).</translation>
    </message>
    <message>
        <source>--min-duration「%1」は 0 以上の秒数ではありません。</source>
        <translation>--min-duration &quot;%1&quot; is not a number of seconds of 0 or more.</translation>
    </message>
    <message>
        <source>--date「%1」は YYYY-MM-DD の日付ではありません。</source>
        <translation>--date &quot;%1&quot; is not a date YYYY-MM-DD.</translation>
    </message>
    <message>
        <source>stats: 始点の時刻。</source>
        <translation>stats: the time to start at.</translation>
    </message>
    <message>
        <source>stats: 終点の時刻。</source>
        <translation>stats: the time to end at.</translation>
    </message>
    <message>
        <source>stats には --from と --to の時刻が必要です。</source>
        <translation>stats needs the times --from and --to.</translation>
    </message>
    <message>
        <source>時刻「%1」を読めません。9:05:07、1日後 0:00:05、1+0:00:05 または秒数で指定してください。</source>
        <translation>Cannot read the time &quot;%1&quot;. Give it as 9:05:07, 1+0:00:05 or seconds.</translation>
    </message>
    <message>
        <source>--from、--to は stats だけのオプションです。</source>
        <translation>--from and --to are options of stats only.</translation>
    </message>
    <message>
        <source>--match、--capacity-tolerance、--resistance-tolerance は compare だけのオプションです。</source>
        <translation>--match, --capacity-tolerance and --resistance-tolerance are options of compare only.</translation>
    </message>
    <message>
        <source>--capacity-tolerance と --resistance-tolerance は --match と一緒に指定してください。</source>
        <translation>Give --capacity-tolerance and --resistance-tolerance together with --match.</translation>
    </message>
    <message>
        <source>--match「%1」は 1 から 1000 までの本数ではありません。</source>
        <translation>--match &quot;%1&quot; is not a number of cells from 1 to 1000.</translation>
    </message>
    <message>
        <source>--%1「%2」は 0 から 1000 までの百分率ではありません。</source>
        <translation>--%1 &quot;%2&quot; is not a percentage from 0 to 1000.</translation>
    </message>
    <message>
        <source>convert、report: 書き出すファイル。形式は名前の終わりで決まります。</source>
        <translation>convert, report: the file to write; its name&apos;s ending decides the format.</translation>
    </message>
    <message>
        <source>compare: 直列 N 本の組にセルを分けます。</source>
        <translation>compare: group the cells for packs of N in series.</translation>
    </message>
    <message>
        <source>compare: 組の中の容量の幅 (最大 − 最小) ÷ 最小の上限 (%、既定 2)。</source>
        <translation>compare: the largest (max − min) ÷ min of the capacities in a group (%, default 2).</translation>
    </message>
    <message>
        <source>compare: 組の中の内部抵抗の幅 (最大 − 最小) ÷ 最小の上限 (%、既定 10)。</source>
        <translation>compare: the largest (max − min) ÷ min of the resistances in a group (%, default 10).</translation>
    </message>
    <message>
        <source>report: 報告書の題名。</source>
        <translation>report: the report&apos;s title.</translation>
    </message>
    <message>
        <source>report: セルの名前。</source>
        <translation>report: the cell&apos;s name.</translation>
    </message>
    <message>
        <source>report: 試験者の名前。</source>
        <translation>report: the operator&apos;s name.</translation>
    </message>
    <message>
        <source>report: 備考。</source>
        <translation>report: a note.</translation>
    </message>
    <message>
        <source>report には書き出すファイル (-o OUT.pdf または -o OUT.html) が必要です。</source>
        <translation>report needs a file to write (-o OUT.pdf or -o OUT.html).</translation>
    </message>
    <message>
        <source>「%1」の形式が分かりません。名前を .pdf または .html で終えてください。</source>
        <translation>Cannot tell the format of &quot;%1&quot;. End the name with .pdf or .html.</translation>
    </message>
    <message>
        <source>-o は convert と report だけのオプションです。</source>
        <translation>-o is an option of convert and report only.</translation>
    </message>
    <message>
        <source>--title、--cell、--operator、--note は report だけのオプションです。</source>
        <translation>--title, --cell, --operator and --note are options of report only.</translation>
    </message>
    <message>
        <source>cycles、curves、compare: 表または曲線を書き出す CSV ファイル。</source>
        <translation>cycles, curves, compare: the CSV file to write the table or the curve to.</translation>
    </message>
    <message>
        <source>cycles、curves、compare: 充電、放電とみなす電流のしきい値 (mA、既定 5)。</source>
        <translation>cycles, curves, compare: the current above which a sample charges or discharges (mA, default 5).</translation>
    </message>
    <message>
        <source>cycles、curves、compare: これより短い相は前後の相に含めます (秒、既定 30)。</source>
        <translation>cycles, curves, compare: phases shorter than this belong to the phases around them (s, default 30).</translation>
    </message>
    <message>
        <source>curves: 充電 (charge) か放電 (discharge) か。</source>
        <translation>curves: charge or discharge.</translation>
    </message>
    <message>
        <source>curves: サイクル番号 (例 1,3,5-8)。省略時はすべて。</source>
        <translation>curves: the cycle numbers (such as 1,3,5-8); every cycle when left out.</translation>
    </message>
    <message>
        <source>curves: --csv に書く曲線。vq (電圧-容量)、dqdv (既定)、dvdq。</source>
        <translation>curves: the curve --csv writes: vq (voltage-capacity), dqdv (default), dvdq.</translation>
    </message>
    <message>
        <source>curves: dQ/dV の電圧のビン幅 (mV、既定 5)。</source>
        <translation>curves: the width of dQ/dV&apos;s voltage bins (mV, default 5).</translation>
    </message>
    <message>
        <source>curves: 平滑化のガウス関数の半値全幅 (mV、既定 15)。</source>
        <translation>curves: the full width at half maximum of the smoothing Gaussian (mV, default 15).</translation>
    </message>
    <message>
        <source>curves: ピークの表を書き出す CSV ファイル。</source>
        <translation>curves: the CSV file to write the peak table to.</translation>
    </message>
    <message>
        <source>コマンド (%1)。</source>
        <translation>The command (%1).</translation>
    </message>
    <message>
        <source>--csv、--threshold、--min-duration は cycles、curves、compare だけのオプションです。</source>
        <translation>--csv, --threshold and --min-duration are options of cycles, curves and compare only.</translation>
    </message>
    <message>
        <source>--%1 は curves だけのオプションです。</source>
        <translation>--%1 is an option of curves only.</translation>
    </message>
    <message>
        <source>curves には --phase charge か --phase discharge が必要です。</source>
        <translation>curves needs --phase charge or --phase discharge.</translation>
    </message>
    <message>
        <source>--phase「%1」は charge でも discharge でもありません。</source>
        <translation>--phase &quot;%1&quot; is neither charge nor discharge.</translation>
    </message>
    <message>
        <source>--cycles「%1」はサイクル番号の並び (例 1,3,5-8) ではありません。</source>
        <translation>--cycles &quot;%1&quot; is no list of cycle numbers (such as 1,3,5-8).</translation>
    </message>
    <message>
        <source>--kind「%1」は vq、dqdv、dvdq のどれでもありません。</source>
        <translation>--kind &quot;%1&quot; is none of vq, dqdv and dvdq.</translation>
    </message>
    <message>
        <source>--%1「%2」は 1000 以下の正の数 (mV) ではありません。</source>
        <translation>--%1 &quot;%2&quot; is no positive number (mV) up to 1000.</translation>
    </message>
    <message>
        <source>コマンド:
  info     形式、サンプル数、期間、区間、使った列と割り当てを表示します。
  convert  Battery Data Format (.bdf.csv、.bdf、.bdf.gz)、サンプルの CSV (.csv)、Pelgrin の記録ファイル (.txt) に変換します。
  cycles   サイクルの表を表示するか、--csv で CSV ファイルに書き出します。
</source>
        <translation>Commands:
  info     Shows the format, samples, span, segments, the columns used and their mapping.
  convert  Converts to Battery Data Format (.bdf.csv, .bdf, .bdf.gz), a sample CSV (.csv) or a Pelgrin log file (.txt).
  cycles   Shows the cycle table, or writes it to a CSV file with --csv.
</translation>
    </message>
    <message>
        <source>  curves   選んだサイクルの充電または放電の曲線 (V-Q、dQ/dV、dV/dQ) を --csv で、dQ/dV のピークの表を --peaks で書き出します。どちらもなければピークの表を表示します。
</source>
        <translation>  curves   Writes the chosen cycles&apos; charge or discharge curves (V-Q, dQ/dV, dV/dQ) with --csv and the table of dQ/dV&apos;s peaks with --peaks; without either, prints the peak table.
</translation>
    </message>
    <message>
        <source>  compare  ファイルごとに一つのセルとして比べる表を表示するか、--csv で書き出します。連続した記録ファイルは最初のファイルで指定します。--match N で直列 N 本の組に分けます。
</source>
        <translation>  compare  Shows a table comparing every file as a cell of its own, or writes it with --csv. A roll-over series is given by its first file. --match N groups the cells for packs of N in series.
</translation>
    </message>
    <message>
        <source>  report   試験の報告書を PDF (.pdf) か HTML (.html) で書き出します。
</source>
        <translation>  report   Writes a test report as PDF (.pdf) or HTML (.html).
</translation>
    </message>
    <message>
        <source>  stats    二つの時刻の間の統計 (ビューアのマーカーと同じ数値) を表示します。時刻は記録の表示どおり (9:05:07、1日後 0:00:05 または 1+0:00:05) か、最初のサンプルからの秒数です。
</source>
        <translation>  stats    Shows the statistics between two times (the numbers of the viewer&apos;s markers). Times as the recording shows them (9:05:07, 1日後 0:00:05 or 1+0:00:05) or seconds from the first sample.
</translation>
    </message>
    <message>
        <source>終了コード: 0 完了、1 ファイルを読めないか書けない、2 使い方の誤り。</source>
        <translation>Exit status: 0 done, 1 a file could not be read or written, 2 usage error.</translation>
    </message>
</context>
<context>
    <name>DataCommands</name>
    <message>
        <source>列の割り当て「%1」を読めません。</source>
        <translation>cannot read the column mapping &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>「%1」には記録が含まれていません。</source>
        <translation>&quot;%1&quot; holds no recording.</translation>
    </message>
    <message>
        <source>ビューアの「列の割り当て」で割り当てを保存し、--mapping で渡してください。</source>
        <translation>save a mapping with the viewer&apos;s &quot;Column mapping&quot; and pass it with --mapping.</translation>
    </message>
    <message>
        <source>ファイル: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>形式: %1</source>
        <translation>Format: %1</translation>
    </message>
    <message>
        <source>サンプル: %1</source>
        <translation>Samples: %1</translation>
    </message>
    <message>
        <source>期間: %1 ～ %2 (%3)</source>
        <translation>Span: %1 to %2 (%3)</translation>
    </message>
    <message>
        <source>期間: 経過 %1 ～ %2 (%3)</source>
        <translation>Span: elapsed %1 to %2 (%3)</translation>
    </message>
    <message>
        <source>日付: %1 (ファイルの更新日時から)</source>
        <translation>Date: %1 (from the file&apos;s modification time)</translation>
    </message>
    <message>
        <source>日付: %1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <source>区間: %1 (中断 %2 回)</source>
        <translation>Segments: %1 (%2 breaks)</translation>
    </message>
    <message>
        <source>積算容量: 機器の積算カウンタ</source>
        <translation>Charge: the instrument&apos;s counter</translation>
    </message>
    <message>
        <source>積算容量: 電流の積分</source>
        <translation>Charge: the integral of the current</translation>
    </message>
    <message>
        <source>温度: なし</source>
        <translation>Temperature: none</translation>
    </message>
    <message>
        <source>機器のサイクル番号: %1 ～ %2</source>
        <translation>Instrument&apos;s cycle numbers: %1 to %2</translation>
    </message>
    <message>
        <source>列:</source>
        <translation>Columns:</translation>
    </message>
    <message>
        <source>記録ファイルには時刻しかないため、日付はファイルの更新日時から求めました (%1)。違うときは --date で指定してください。</source>
        <translation>the log file holds only times of day, so the date was taken from the file&apos;s modification time (%1); give --date if it is wrong.</translation>
    </message>
    <message>
        <source>「%1」に書き出せません。%2</source>
        <translation>cannot write &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>サイクルはありません。</source>
        <translation>No cycles.</translation>
    </message>
</context>
<context>
    <name>DataLog</name>
    <message>
        <source>テキスト ファイル (*.txt);;すべてのファイル (*)</source>
        <translation>Text files (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>記録ファイル「%1」に書き込めませんでした。
理由: %2

</source>
        <translation>Could not write the log file &quot;%1&quot;.
Reason: %2

</translation>
    </message>
    <message>
        <source>保存されていない記録を別の場所に保存してください。</source>
        <translation>Please save the unsaved recording somewhere else.</translation>
    </message>
    <message>
        <source>記録を停止しました。ファイルに書き込めなかった行は記録欄に残っています。</source>
        <translation>Recording stopped. The lines that could not be written are still in the log box.</translation>
    </message>
    <message>
        <source>記録ファイルの選択</source>
        <translation>Choose log file</translation>
    </message>
    <message>
        <source>記録の保存先</source>
        <translation>Save recording to</translation>
    </message>
    <message>
        <source>書き込めなかった記録の行を「%1」に保存しました。
新しい記録は同じ名前で書くため、このファイルを置き換えます。

置き換えて記録を開始しますか?
(キャンセルすると記録を開始しません。記録ファイルの名前を変えてから開始すれば、保存した行は残ります。)</source>
        <translation>The log lines that could not be written were saved to &quot;%1&quot;.
The new recording is written under the same name and replaces this file.

Replace it and start recording?
(Cancel does not start recording. Rename the log file before starting to keep the saved lines.)</translation>
    </message>
</context>
<context>
    <name>DeviceChoice</name>
    <message>
        <source>バスに KR-7400 が見つかりません。</source>
        <translation>No KR-7400 found on the bus.</translation>
    </message>
    <message>
        <source>KR-7400「%1」はバスにありません。見つかったもの:
%2</source>
        <translation>KR-7400 &quot;%1&quot; is not on the bus. Found:
%2</translation>
    </message>
</context>
<context>
    <name>DeviceDiscovery</name>
    <message>
        <source>デバイスを選択してください</source>
        <translation>Select a device</translation>
    </message>
    <message>
        <source>不明のネット・アドレス</source>
        <translation>Unknown net address</translation>
    </message>
    <message>
        <source>KR-7400が見つかりません。</source>
        <translation>KR-7400 not found.</translation>
    </message>
    <message>
        <source>KR-7400のネット・アドレスを探せませんでした。</source>
        <translation>Could not search for KR-7400 net addresses.</translation>
    </message>
    <message>
        <source>選択したKR-7400は見つかりません。</source>
        <translation>The selected KR-7400 is not found.</translation>
    </message>
    <message>
        <source>「KR-7400のネット・アドレス探す」をクリックして、もう一度探してください。</source>
        <translation>Click &quot;Find KR-7400 net addresses&quot; to search again.</translation>
    </message>
</context>
<context>
    <name>DeviceIndexError</name>
    <message>
        <source>内部エラー: %1(%2) は範囲外です（有効な添字は 0〜%3）。</source>
        <translation>Internal error: %1(%2) is out of range (valid indexes are 0 to %3).</translation>
    </message>
</context>
<context>
    <name>DeviceSelectPage</name>
    <message>
        <source>KR-7400のネット・アドレス</source>
        <translation>KR-7400 net addresses</translation>
    </message>
    <message>
        <source>選択されたKR-7400のネット・アドレス</source>
        <translation>Selected KR-7400 net address</translation>
    </message>
    <message>
        <source>KR-7400のネット・アドレス探す</source>
        <translation>Find KR-7400 net addresses</translation>
    </message>
</context>
<context>
    <name>DeviceSetupPage</name>
    <message>
        <source>Power On Defaults</source>
        <translation>Power On Defaults</translation>
    </message>
    <message>
        <source>電圧低下スリープのイネーブルは：</source>
        <translation>Undervoltage sleep:</translation>
    </message>
    <message>
        <source>Click To Edit</source>
        <translation>Click To Edit</translation>
    </message>
    <message>
        <source>UVEN</source>
        <translation>UVEN</translation>
    </message>
    <message>
        <source>xx</source>
        <translation>xx</translation>
    </message>
    <message>
        <source>ネット・アドレス・オプコード読み取りアドレスは：</source>
        <translation>Read net address opcode:</translation>
    </message>
    <message>
        <source>RNAOP</source>
        <translation>RNAOP</translation>
    </message>
    <message>
        <source>スリープ・モードは：</source>
        <translation>Sleep mode:</translation>
    </message>
    <message>
        <source>PMOD</source>
        <translation>PMOD</translation>
    </message>
    <message>
        <source>PIOは：</source>
        <translation>PIO:</translation>
    </message>
    <message>
        <source>PIO</source>
        <translation>PIO</translation>
    </message>
    <message>
        <source>組み込み</source>
        <translation>Built in</translation>
    </message>
</context>
<context>
    <name>DiskLogFileAccess</name>
    <message>
        <source>ファイルがありません。</source>
        <translation>The file does not exist.</translation>
    </message>
</context>
<context>
    <name>EventsFile</name>
    <message>
        <source>フォルダ「%1」を作成できません。</source>
        <translation>Cannot create the folder &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>時刻,条件,値,動作</source>
        <translation>Time,Condition,Value,Action</translation>
    </message>
</context>
<context>
    <name>EventsTable</name>
    <message>
        <source>発生したアラーム</source>
        <translation>Alarms that fired</translation>
    </message>
    <message>
        <source>時刻</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>条件</source>
        <translation>Condition</translation>
    </message>
    <message>
        <source>値</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>動作</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>イベントファイルはありません。</source>
        <translation>No events file.</translation>
    </message>
    <message>
        <source>イベントファイル「%1」を読めません。</source>
        <translation>Cannot read the events file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>イベントファイル: %1</source>
        <translation>Events file: %1</translation>
    </message>
    <message>
        <source>アラームは発生していません。</source>
        <translation>No alarm fired.</translation>
    </message>
</context>
<context>
    <name>FileErrorText</name>
    <message>
        <source>ディスクの空き容量がありません。</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>ディスクの使用量が割り当ての上限に達しました。</source>
        <translation>The disk quota is exceeded.</translation>
    </message>
    <message>
        <source>読み取り専用のディスクです。</source>
        <translation>The disk is read-only.</translation>
    </message>
    <message>
        <source>アクセス権がありません。</source>
        <translation>Permission denied.</translation>
    </message>
    <message>
        <source>ディスクの読み書きでエラーが起きました (入出力エラー)。</source>
        <translation>A disk read or write failed (I/O error).</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます。</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>ファイルまたはフォルダがありません。</source>
        <translation>No such file or folder.</translation>
    </message>
    <message>
        <source>%1 (エラー番号 %2)</source>
        <translation>%1 (error %2)</translation>
    </message>
    <message>
        <source>ファイルを書き込めませんでした (システムが理由を返しませんでした)。</source>
        <translation>Could not write the file (the system gave no reason).</translation>
    </message>
</context>
<context>
    <name>FileFormat</name>
    <message>
        <source>Pelgrin の記録ファイル</source>
        <translation>Pelgrin log file</translation>
    </message>
    <message>
        <source>Maccor テキスト</source>
        <translation>Maccor text</translation>
    </message>
    <message>
        <source>区切り文字で区切られた表</source>
        <translation>delimited text table</translation>
    </message>
    <message>
        <source>不明な形式</source>
        <translation>unknown format</translation>
    </message>
</context>
<context>
    <name>FuelGaugePage</name>
    <message>
        <source>残量</source>
        <translation>Remaining</translation>
    </message>
    <message>
        <source>空レベル B まで</source>
        <translation>To empty level B</translation>
    </message>
    <message>
        <source>空レベル C まで</source>
        <translation>To empty level C</translation>
    </message>
    <message>
        <source>残量率</source>
        <translation>Remaining</translation>
    </message>
    <message>
        <source>残り容量</source>
        <translation>Remaining charge</translation>
    </message>
    <message>
        <source>残りエネルギー</source>
        <translation>Remaining energy</translation>
    </message>
    <message>
        <source>空までの時間</source>
        <translation>Time to empty</translation>
    </message>
    <message>
        <source>電池</source>
        <translation>Battery</translation>
    </message>
    <message>
        <source>満充電レベル / 空レベル C</source>
        <translation>Full level / empty level C</translation>
    </message>
    <message>
        <source>累積放電量</source>
        <translation>Total discharge</translation>
    </message>
    <message>
        <source>レベルの温度</source>
        <translation>Level temperature</translation>
    </message>
    <message>
        <source>残量計の設定...</source>
        <translation>Fuel Gauge Settings...</translation>
    </message>
    <message>
        <source>%1 時間 %2 分</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>残量計ライブラリ tarnell2_1 を読み込めないため、残量は表示されません。</source>
        <translation>The fuel gauge library tarnell2_1 cannot be loaded, so no remaining charge is shown.</translation>
    </message>
    <message>
        <source>KR-7400の EEPROM を読めていないため、残量は表示されません。</source>
        <translation>The KR-7400 EEPROM has not been read, so no remaining charge is shown.</translation>
    </message>
    <message>
        <source>残量計が設定されていません。「残量計の設定...」で満充電レベルと空レベルを書き込んでください。</source>
        <translation>The fuel gauge is not set up. Write the full and empty levels with &quot;Fuel Gauge Settings...&quot;.</translation>
    </message>
    <message>
        <source>電圧が範囲外です。表示は前回の値です。</source>
        <translation>The voltage is out of range. Showing the last values.</translation>
    </message>
    <message>
        <source>残量計ライブラリが計算を断りました。表示は前回の値です。</source>
        <translation>The fuel gauge library refused the calculation. Showing the last values.</translation>
    </message>
    <message>
        <source>「最高速」では残量を計算しません。表示は前回の値です。</source>
        <translation>No remaining charge is calculated at &quot;Fastest&quot;. Showing the last values.</translation>
    </message>
    <message>
        <source>%1 mAh</source>
        <translation>%1 mAh</translation>
    </message>
    <message>
        <source>%1 J</source>
        <translation>%1 J</translation>
    </message>
    <message>
        <source>満充電までの時間</source>
        <translation>Time to full</translation>
    </message>
    <message>
        <source>満充電</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>%1 mAh / %2 mAh</source>
        <translation>%1 mAh / %2 mAh</translation>
    </message>
    <message>
        <source>%1 ℃</source>
        <translation>%1 °C</translation>
    </message>
    <message>
        <source>残量計ライブラリの推定</source>
        <translation>Gauge library estimate</translation>
    </message>
    <message>
        <source>残量計ライブラリが (V + 3) ÷ 2 × 残り容量 × 3.6 で出す値です（V は電圧の整数部分）。</source>
        <translation>The gauge library&apos;s figure, (V + 3) ÷ 2 × remaining capacity × 3.6, with V the voltage in whole volts.</translation>
    </message>
    <message>
        <source>%1 mWh</source>
        <translation>%1 mWh</translation>
    </message>
    <message>
        <source>%1 Wh</source>
        <translation>%1 Wh</translation>
    </message>
</context>
<context>
    <name>GaugeLibrary</name>
    <message>
        <source>%1 に %2 がありません。</source>
        <translation>%1 has no %2.</translation>
    </message>
</context>
<context>
    <name>GaugeSession</name>
    <message>
        <source>この設定は EEPROM に入りません。何も書き込んでいません。</source>
        <translation>These settings do not fit in the EEPROM. Nothing was written.</translation>
    </message>
    <message>
        <source>学習した倍率 %1 は保存できる範囲（%2〜%3）の外です。何も書き込んでいません。空から満充電まで充電した直後に学習してください。</source>
        <translation>The learned scale %1 is outside the range that can be stored (%2 to %3). Nothing was written. Learn right after charging from empty to full.</translation>
    </message>
    <message>
        <source>残量計ライブラリ tarnell2_1 を読み込めないため、実行できません。</source>
        <translation>Not possible: the fuel gauge library tarnell2_1 cannot be loaded.</translation>
    </message>
    <message>
        <source>KR-7400の EEPROM を読めないため、実行できません。</source>
        <translation>Not possible: the KR-7400 EEPROM cannot be read.</translation>
    </message>
    <message>
        <source>残量計が設定されていないため、実行できません。先に満充電レベルと空レベルを書き込んでください。</source>
        <translation>Not possible: the fuel gauge is not set up. Write the full and empty levels first.</translation>
    </message>
    <message>
        <source>KR-7400が応答しません。接続を確かめてください。</source>
        <translation>The KR-7400 does not respond. Check the connection.</translation>
    </message>
    <message>
        <source>電圧が範囲外です（電圧レジスタの最上位ビットが立っています）。何も書き込んでいません。</source>
        <translation>The voltage is out of range (the top bit of the voltage register is set). Nothing was written.</translation>
    </message>
    <message>
        <source>残量計ライブラリが計算を断りました。何も書き込んでいません。</source>
        <translation>The fuel gauge library refused the calculation. Nothing was written.</translation>
    </message>
    <message>
        <source>積算電流レジスタに %1 を書きましたが、%2 が読み返されました。</source>
        <translation>Wrote %1 to the accumulated current register but read back %2.</translation>
    </message>
    <message>
        <source>書き込んだ値を読み返せません。KR-7400が応答しません。</source>
        <translation>Cannot read back the written value: the KR-7400 does not respond.</translation>
    </message>
    <message>
        <source>EEPROM のアドレス %1 に %2 を書きましたが、%3 が読み返されました。EEPROM がロックされていないか確かめてください。</source>
        <translation>Wrote %2 to EEPROM address %1 but read back %3. Check that the EEPROM is not locked.</translation>
    </message>
    <message>
        <source>レベル %1 mAh は積算電流レジスタに入りません（%2 mAh まで）。何も書き込んでいません。</source>
        <translation>The level %1 mAh does not fit the accumulated current register (%2 mAh at most). Nothing was written.</translation>
    </message>
</context>
<context>
    <name>Gzip</name>
    <message>
        <source>展開を始められません。</source>
        <translation>cannot start unpacking.</translation>
    </message>
    <message>
        <source>圧縮されたデータが壊れています。</source>
        <translation>the compressed data is damaged.</translation>
    </message>
    <message>
        <source>圧縮されたデータが途中で切れています。</source>
        <translation>the compressed data is cut short.</translation>
    </message>
</context>
<context>
    <name>IntervalTable</name>
    <message>
        <source>最高速</source>
        <translation>Fastest</translation>
    </message>
    <message>
        <source>1 秒</source>
        <translation>1 sec</translation>
    </message>
    <message>
        <source>5 秒</source>
        <translation>5 sec</translation>
    </message>
    <message>
        <source>10 秒</source>
        <translation>10 sec</translation>
    </message>
    <message>
        <source>15 秒</source>
        <translation>15 sec</translation>
    </message>
    <message>
        <source>30 秒</source>
        <translation>30 sec</translation>
    </message>
    <message>
        <source>1 分</source>
        <translation>1 min</translation>
    </message>
    <message>
        <source>5 分</source>
        <translation>5 min</translation>
    </message>
    <message>
        <source>10 分</source>
        <translation>10 min</translation>
    </message>
    <message>
        <source>15 分</source>
        <translation>15 min</translation>
    </message>
    <message>
        <source>30 分</source>
        <translation>30 min</translation>
    </message>
    <message>
        <source>1 時間</source>
        <translation>1 hour</translation>
    </message>
    <message>
        <source>2 時間</source>
        <translation>2 hours</translation>
    </message>
</context>
<context>
    <name>LibraryLocator</name>
    <message>
        <source>探した場所: %1
%2</source>
        <translation>Looked in: %1
%2</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>システムのライブラリ検索パス</source>
        <translation>the system&apos;s library search path</translation>
    </message>
</context>
<context>
    <name>LiveEvents</name>
    <message>
        <source>%1が終わりました: %2、%3 mAh、%4 mWh。</source>
        <translation>%1 ended: %2, %3 mAh, %4 mWh.</translation>
    </message>
    <message>
        <source>条件「%1」が成り立ちました。</source>
        <translation>Condition &quot;%1&quot; met.</translation>
    </message>
    <message>
        <source>KR-7400 が応答しません。探し直しています。その間の行には最後に測った値が記録されます。</source>
        <translation>The KR-7400 does not respond. Searching again; lines meanwhile hold the last measured values.</translation>
    </message>
    <message>
        <source>KR-7400 がふたたび応答しています。</source>
        <translation>The KR-7400 is responding again.</translation>
    </message>
    <message>
        <source>コンピューターの時計が %1 戻されました。</source>
        <translation>The computer&apos;s clock was set back by %1. </translation>
    </message>
    <message>
        <source>コンピューターの時計が %1 進められました。</source>
        <translation>The computer&apos;s clock was set forward by %1. </translation>
    </message>
    <message>
        <source>記録の時刻は時計に従い、経過時間と現在の状態はそのまま続きます。</source>
        <translation>Time stamps follow the clock; elapsed time and the running phase go on unchanged.</translation>
    </message>
    <message>
        <source>記録が失敗で終わりました。</source>
        <translation>The recording ended with a failure.</translation>
    </message>
    <message>
        <source>記録を終えました。</source>
        <translation>The recording has ended.</translation>
    </message>
</context>
<context>
    <name>LogFilePage</name>
    <message>
        <source>記録の開始</source>
        <translation>Start recording</translation>
    </message>
    <message>
        <source>Filename: </source>
        <translation>Filename: </translation>
    </message>
    <message>
        <source>.txt</source>
        <translation>.txt</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>記録ファイルの場所を選びます</source>
        <translation>Choose where the log file goes</translation>
    </message>
    <message>
        <source>記録停止</source>
        <translation>Stop recording</translation>
    </message>
</context>
<context>
    <name>LogReader</name>
    <message>
        <source>「%1」を開けません。
%2</source>
        <translation>Cannot open &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>「%1」は記録ファイルではありません。
データ記録で書いた .txt ファイルを選んでください。</source>
        <translation>&quot;%1&quot; is not a log file.
Choose a .txt file written on the Data Logging page.</translation>
    </message>
    <message>
        <source>「%1」は途中で切れています (終わりの引用符がありません)。読めた行までを表示します。</source>
        <translation>&quot;%1&quot; is cut off (its closing quote is missing). The lines up to there are shown.</translation>
    </message>
    <message>
        <source>%1 の %2 行目</source>
        <translation>%1 line %2</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>「%1」を読めません。
%2</source>
        <translation>Cannot read &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>「%1」は読み込みの途中で短くなりました。ほかのプログラムが書き換えたか、ファイルの置き場所が使えなくなった可能性があります。</source>
        <translation>&quot;%1&quot; became shorter while it was being read. Another program may have changed it, or its location may have become unavailable.</translation>
    </message>
    <message numerus="yes">
        <source>読めない行が %n 行あったため読み飛ばしました: %1</source>
        <translation>
            <numerusform>Skipped %n unreadable line: %1</numerusform>
            <numerusform>Skipped %n unreadable lines: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LogViewer</name>
    <message>
        <source>電圧</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>電流</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>周囲温度</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>℃</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>積算容量</source>
        <translation>Charge</translation>
    </message>
    <message>
        <source>記録ファイルの表示</source>
        <translation>Recorded Log</translation>
    </message>
    <message>
        <source>記録ファイルを開く...</source>
        <translation>Open Log File...</translation>
    </message>
    <message>
        <source>CSV として書き出す...</source>
        <translation>Export as CSV...</translation>
    </message>
    <message>
        <source>全体を表示</source>
        <translation>Show All</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>記録ファイルを開く</source>
        <translation>Open Log File</translation>
    </message>
    <message>
        <source>読み込み中: %1</source>
        <translation>Reading: %1</translation>
    </message>
    <message>
        <source>読み込みを中止しました。</source>
        <translation>Reading cancelled.</translation>
    </message>
    <message>
        <source>「%1」には記録が含まれていません。</source>
        <translation>&quot;%1&quot; holds no samples.</translation>
    </message>
    <message>
        <source>記録ファイルの表示 - %1</source>
        <translation>Recorded Log - %1</translation>
    </message>
    <message>
        <source>CSV として書き出す</source>
        <translation>Export as CSV</translation>
    </message>
    <message>
        <source>CSV ファイル (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>「%1」に書き出せません。
%2</source>
        <translation>Cannot write &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>記録ファイルが開かれていません。</source>
        <translation>No log file is open.</translation>
    </message>
    <message>
        <source>ファイル: %1&#x3000;サンプル数: %2&#x3000;記録: %3 ～ %4 (%5)</source>
        <translation>File: %1   Samples: %2   Recorded: %3 to %4 (%5)</translation>
    </message>
    <message>
        <source>%1 最小 %2 / 平均 %3 / 最大 %4 %5</source>
        <translation>%1 min %2 / mean %3 / max %4 %5</translation>
    </message>
    <message>
        <source>サンプルなし</source>
        <translation>no samples</translation>
    </message>
    <message>
        <source>&#x3000;</source>
        <translation>   </translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>CSV ファイルを書き出しています。書き出しが終わるか、「中止」を押してから開いてください。</source>
        <translation>A CSV file is being exported. Wait until it finishes, or press &quot;Cancel&quot;, then open.</translation>
    </message>
    <message>
        <source>「%1」に続く記録ファイルが %2 個あります:
%3

一つの記録として続けて読み込みますか?</source>
        <translation>&quot;%1&quot; is followed by %2 more log files:
%3

Read them on as one recording?</translation>
    </message>
    <message>
        <source>&#x3000;途切れ: %1 か所 (時刻が戻った所、または別の記録との継ぎ目。グラフでは線を切って表示)</source>
        <translation>  Gaps: %1 (where the time goes back or another recording joins; the charts break the line there)</translation>
    </message>
    <message>
        <source>充電 %1 mAh / %2 mWh&#x3000;放電 %3 mAh / %4 mWh</source>
        <translation>Charged %1 mAh / %2 mWh  Discharged %3 mAh / %4 mWh</translation>
    </message>
    <message>
        <source>最近使ったファイル</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>記録と測定器のデータ (*.txt *.csv *.bdf *.gz *.mpt *.tsv *.dat);;Pelgrin の記録ファイル (*.txt);;Battery Data Format (*.bdf.csv *.bdf *.bdf.gz);;測定器の書き出し (*.csv *.mpt *.txt);;すべてのファイル (*)</source>
        <translation>Recordings and instrument data (*.txt *.csv *.bdf *.gz *.mpt *.tsv *.dat);;Pelgrin log files (*.txt);;Battery Data Format (*.bdf.csv *.bdf *.bdf.gz);;Instrument exports (*.csv *.mpt *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>&#x3000;形式: %1</source>
        <translation>  Format: %1</translation>
    </message>
    <message>
        <source>&#x3000;機器のサイクル番号: %1 ～ %2</source>
        <translation>  Instrument&apos;s cycles: %1 to %2</translation>
    </message>
    <message>
        <source>「%1」が見つかりません。一覧から外します。</source>
        <translation>&quot;%1&quot; cannot be found. It is taken off the list.</translation>
    </message>
    <message numerus="yes">
        <source>%1 ～ %2 (%n 個)</source>
        <translation>
            <numerusform>%1 to %2 (%n file)</numerusform>
            <numerusform>%1 to %2 (%n files)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>表示範囲 %1 ～ %2 (%n 点): %3</source>
        <translation>
            <numerusform>Shown %1 to %2 (%n point): %3</numerusform>
            <numerusform>Shown %1 to %2 (%n points): %3</numerusform>
        </translation>
    </message>
    <message>
        <source>サイクル解析</source>
        <translation>Cycle analysis</translation>
    </message>
    <message>
        <source>マーカー</source>
        <translation>Markers</translation>
    </message>
    <message>
        <source>報告書を作成...</source>
        <translation>Make Report...</translation>
    </message>
    <message>
        <source>曲線</source>
        <translation>Curves</translation>
    </message>
</context>
<context>
    <name>LogWriter</name>
    <message>
        <source>Shift_JIS に変換できません。</source>
        <translation>Cannot convert to Shift_JIS.</translation>
    </message>
</context>
<context>
    <name>MarkerFile</name>
    <message>
        <source>マーカーのファイルの形式が正しくありません。</source>
        <translation>The markers file is not in the expected form.</translation>
    </message>
    <message>
        <source>古いマーカーのファイルを削除できません。</source>
        <translation>The old markers file cannot be removed.</translation>
    </message>
</context>
<context>
    <name>MarkerPanel</name>
    <message>
        <source>時刻は記録の表示どおり (9:05:07、1日後 0:00:05) か、最初のサンプルからの秒数で入力し、Enter で確定します。</source>
        <translation>Type the time as the recording shows it (9:05:07, 1 day later 0:00:05, or 1+0:00:05) or in seconds from the first sample, and press Enter.</translation>
    </message>
    <message>
        <source>B を A からこの時間の所に置きます (h:mm:ss、m:ss または秒数)。</source>
        <translation>Puts B this long after A (h:mm:ss, m:ss or seconds).</translation>
    </message>
    <message>
        <source>マーカー間を表示</source>
        <translation>Show between markers</translation>
    </message>
    <message>
        <source>マーカーを消す</source>
        <translation>Clear markers</translation>
    </message>
    <message>
        <source>マーカー間を書き出す...</source>
        <translation>Export between markers...</translation>
    </message>
    <message>
        <source>マーカー A</source>
        <translation>Marker A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Δt</source>
        <translation>Δt</translation>
    </message>
    <message>
        <source>名前を入力して「組を保存」で今のマーカーを保存し、一覧から選ぶと戻ります。</source>
        <translation>Type a name and press &quot;Save pair&quot; to keep the markers; choose it from the list to return to them.</translation>
    </message>
    <message>
        <source>組を保存</source>
        <translation>Save pair</translation>
    </message>
    <message>
        <source>組を削除</source>
        <translation>Delete pair</translation>
    </message>
    <message>
        <source>名前付きの組</source>
        <translation>Named pairs</translation>
    </message>
    <message>
        <source>グラフをクリックしてマーカーを置き、線をドラッグして動かします (Shift で二つ一緒に、← → で一サンプルずつ)。</source>
        <translation>Click a chart to place a marker, drag its line to move it (Shift: both together; ← →: one sample).</translation>
    </message>
    <message>
        <source>マーカーのファイル「%1」を読めません。マーカーなしで開きます。
%2</source>
        <translation>Cannot read the markers file &quot;%1&quot;. The recording opens without markers.
%2</translation>
    </message>
    <message>
        <source>グラフをクリックしてマーカー A と B を置くと、その間の統計を表示します。</source>
        <translation>Click the charts to place markers A and B; the statistics between them appear here.</translation>
    </message>
    <message>
        <source>「%1」を時刻として読めません。9:05:07、1日後 0:00:05 または最初のサンプルからの秒数で入力してください。</source>
        <translation>Cannot read &quot;%1&quot; as a time. Type 9:05:07, 1+0:00:05 or seconds from the first sample.</translation>
    </message>
    <message>
        <source>「%1」を時間として読めません。1:30:00、90:00 または 5400 のように入力してください。</source>
        <translation>Cannot read &quot;%1&quot; as a length of time. Type it like 1:30:00, 90:00 or 5400.</translation>
    </message>
    <message>
        <source>組の名前を入力してください。</source>
        <translation>Type a name for the pair.</translation>
    </message>
    <message>
        <source>マーカーを「%1」に保存できません: %2</source>
        <translation>Cannot save the markers to &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>マーカー間を書き出す</source>
        <translation>Export between markers</translation>
    </message>
    <message>
        <source>_マーカー間.csv</source>
        <translation>_between markers.csv</translation>
    </message>
    <message>
        <source>CSV ファイル (*.csv);;Battery Data Format (*.bdf.csv *.bdf *.bdf.gz)</source>
        <translation>CSV files (*.csv);;Battery Data Format (*.bdf.csv *.bdf *.bdf.gz)</translation>
    </message>
    <message>
        <source>「%1」に書き出せません。
%2</source>
        <translation>Cannot write &quot;%1&quot;.
%2</translation>
    </message>
</context>
<context>
    <name>MatchingPanel</name>
    <message>
        <source> 本</source>
        <translation> cells</translation>
    </message>
    <message>
        <source>組の中の容量 (最後の完全なサイクルの放電容量) の幅: (最大 − 最小) ÷ 最小</source>
        <translation>How far the capacities (discharge of the last full cycle) of a group may spread: (max − min) ÷ min</translation>
    </message>
    <message>
        <source>組の中の内部抵抗の幅: (最大 − 最小) ÷ 最小</source>
        <translation>How far the resistances of a group may spread: (max − min) ÷ min</translation>
    </message>
    <message>
        <source>直列の本数:</source>
        <translation>Cells in series:</translation>
    </message>
    <message>
        <source>容量の幅:</source>
        <translation>Capacity tolerance:</translation>
    </message>
    <message>
        <source>内部抵抗の幅:</source>
        <translation>Resistance tolerance:</translation>
    </message>
    <message>
        <source>組とセル</source>
        <translation>Groups and cells</translation>
    </message>
    <message>
        <source>容量 (mAh)</source>
        <translation>Capacity (mAh)</translation>
    </message>
    <message>
        <source>内部抵抗 (mΩ)</source>
        <translation>Resistance (mΩ)</translation>
    </message>
    <message>
        <source>組み合わせを CSV に書き出す...</source>
        <translation>Export Groups as CSV...</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>組 %1 (%2)</source>
        <translation>Group %1 (%2)</translation>
    </message>
    <message>
        <source>残り %1 個</source>
        <translation>Left over: %1</translation>
    </message>
    <message>
        <source>組み合わせを CSV に書き出す</source>
        <translation>Export Groups as CSV</translation>
    </message>
    <message>
        <source>CSV ファイル (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>「%1」に書き出せません。%2</source>
        <translation>Cannot write &quot;%1&quot;. %2</translation>
    </message>
</context>
<context>
    <name>MenuKIV</name>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Text Files (*.txt)</translation>
    </message>
    <message>
        <source>アクセスが許可されていません。</source>
        <translation>Access denied.</translation>
    </message>
    <message>
        <source>ディスクの空き領域が足りません。</source>
        <translation>Not enough free disk space.</translation>
    </message>
    <message>
        <source>書き込みに失敗しました。</source>
        <translation>Writing failed.</translation>
    </message>
    <message>
        <source>読み込みに失敗しました。</source>
        <translation>Reading failed.</translation>
    </message>
    <message>
        <source>フォルダーが無いか、ファイルにアクセスできません。</source>
        <translation>The folder does not exist or the file cannot be accessed.</translation>
    </message>
    <message>
        <source>（</source>
        <translation> (</translation>
    </message>
    <message>
        <source>）</source>
        <translation>)</translation>
    </message>
    <message>
        <source>Shift_JIS の文字変換が使えません。</source>
        <translation>The Shift_JIS text conversion is not available.</translation>
    </message>
    <message>
        <source>「%1」の文字「%2」は Shift_JIS で保存できません。
パック情報は保存されませんでした。</source>
        <translation>The character &quot;%2&quot; in &quot;%1&quot; cannot be saved in Shift_JIS.
The pack information was not saved.</translation>
    </message>
    <message>
        <source>ファイル「%1」を作成できません。
%2</source>
        <translation>Cannot create the file &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>ファイル「%1」に書き込めません。
%2</source>
        <translation>Cannot write the file &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>ファイル「%1」を開けません。
%2</source>
        <translation>Cannot open the file &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>ファイル「%1」を読み込めません。
%2</source>
        <translation>Cannot read the file &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>ファイル「%1」は大きすぎます（1 MB まで）。
パック情報のファイルではありません。</source>
        <translation>The file &quot;%1&quot; is too large (1 MB at most).
It is not a pack information file.</translation>
    </message>
    <message>
        <source>パック情報の保存</source>
        <translation>Save Pack Info</translation>
    </message>
    <message>
        <source>パック情報のロード</source>
        <translation>Load Pack Info</translation>
    </message>
    <message>
        <source>選択されたファイルは正しいフォーマットではありません。</source>
        <translation>The chosen file is not in the right format.</translation>
    </message>
    <message>
        <source>「%1」の文字「%2」はパック情報のファイルに保存できません（項目の区切りに使われる文字です）。
パック情報は保存されませんでした。</source>
        <translation>The character &quot;%2&quot; in &quot;%1&quot; cannot be saved in a pack information file (it separates the items).
The pack information was not saved.</translation>
    </message>
</context>
<context>
    <name>MqttOptions</name>
    <message>
        <source>各サンプルと出来事を MQTT ブローカーにも送ります（mqtt://ホスト[:ポート]、TLS は mqtts://）。</source>
        <translation>Also send each sample and event to an MQTT broker (mqtt://host[:port], mqtts:// for TLS).</translation>
    </message>
    <message>
        <source>MQTT のトピックの接頭辞（既定 pelgrin）。</source>
        <translation>Prefix of the MQTT topics (default pelgrin).</translation>
    </message>
    <message>
        <source>MQTT ブローカーの利用者名。</source>
        <translation>User name at the MQTT broker.</translation>
    </message>
    <message>
        <source>MQTT のパスワードをこのファイルの 1 行目から読みます。</source>
        <translation>Read the MQTT password from the first line of this file.</translation>
    </message>
    <message>
        <source>mqtts:// のブローカーの証明書を、システムの証明書ではなくこの認証局の証明書 (PEM) で確かめます。</source>
        <translation>Check the certificate of an mqtts:// broker against this certificate authority (PEM) instead of the system&apos;s certificates.</translation>
    </message>
    <message>
        <source>1 秒あたりに送るサンプルの上限（既定 1）。記録ファイルにはすべてのサンプルが入ります。</source>
        <translation>Samples sent per second at most (default 1). The log file gets every sample.</translation>
    </message>
    <message>
        <source>Home Assistant の検出メッセージのトピックの接頭辞（既定 homeassistant）。</source>
        <translation>The topic prefix of Home Assistant&apos;s discovery messages (default homeassistant).</translation>
    </message>
    <message>
        <source>--%1 は --mqtt と一緒に指定してください。</source>
        <translation>--%1 needs --mqtt.</translation>
    </message>
    <message>
        <source>トピックの接頭辞「%1」は使えません。+ や # を含まず、/ で始まりも終わりもしない名前を指定してください（例 pelgrin、lab/bench2）。</source>
        <translation>The topic prefix &quot;%1&quot; cannot be used. Give a name without + or # that neither starts nor ends with / (for example pelgrin, lab/bench2).</translation>
    </message>
    <message>
        <source>検出の接頭辞「%1」は使えません。+ や # を含まず、/ で始まりも終わりもしない名前を指定してください（例 homeassistant）。</source>
        <translation>The discovery prefix &quot;%1&quot; cannot be used. Give a name without + or # that neither starts nor ends with / (for example homeassistant).</translation>
    </message>
    <message>
        <source>送信の上限「%1」は使えません。0 より大きく %2 以下の数（1 秒あたりのサンプル数、例 0.2 や 10）を指定してください。</source>
        <translation>The rate &quot;%1&quot; cannot be used. Give a number above 0 and at most %2 (samples per second, for example 0.2 or 10).</translation>
    </message>
    <message>
        <source>--mqtt-password-file には --mqtt-user も指定してください。</source>
        <translation>--mqtt-password-file needs --mqtt-user.</translation>
    </message>
    <message>
        <source>--mqtt-ca は mqtts:// のブローカーにだけ使えます。</source>
        <translation>--mqtt-ca is only for an mqtts:// broker.</translation>
    </message>
    <message>
        <source>認証局の証明書「%1」を読めません: %2</source>
        <translation>Cannot read the certificate authority &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>MqttPublisher</name>
    <message>
        <source>MQTT ブローカー %1 から応答がありません。記録は続け、接続を試み続けます。</source>
        <translation>The MQTT broker %1 does not answer. Recording goes on; still trying to connect.</translation>
    </message>
    <message>
        <source>MQTT のクライアントを作成できません。</source>
        <translation>Cannot create the MQTT client.</translation>
    </message>
    <message>
        <source>MQTT の TLS を設定できません: %1</source>
        <translation>Cannot set up TLS for MQTT: %1</translation>
    </message>
    <message>
        <source>MQTT ブローカー %1 に接続できません (%2)。記録は続け、接続を試み続けます。</source>
        <translation>Cannot connect to the MQTT broker %1 (%2). Recording goes on; still trying to connect.</translation>
    </message>
    <message>
        <source>MQTT の通信スレッドを開始できません: %1</source>
        <translation>Cannot start the MQTT thread: %1</translation>
    </message>
    <message>
        <source>MQTT ブローカー %1 が接続を拒否しました: %2</source>
        <translation>The MQTT broker %1 refused the connection: %2</translation>
    </message>
    <message>
        <source>MQTT ブローカー %1 に接続しました。</source>
        <translation>Connected to the MQTT broker %1.</translation>
    </message>
    <message>
        <source>MQTT ブローカー %1 との接続が切れました。記録は続け、再接続を試みます。</source>
        <translation>Lost the connection to the MQTT broker %1. Recording goes on; trying to reconnect.</translation>
    </message>
    <message>
        <source>MQTT ブローカー %1 と TLS で接続できません (%2)。ブローカーの証明書が自前の認証局のものなら --mqtt-ca で指定してください。記録は続け、接続を試み続けます。</source>
        <translation>Cannot connect to the MQTT broker %1 over TLS (%2). If its certificate comes from an authority of your own, name it with --mqtt-ca. Recording goes on; still trying to connect.</translation>
    </message>
</context>
<context>
    <name>MqttSettings</name>
    <message>
        <source>MQTT の URL は mqtt://ホスト[:ポート] または mqtts://ホスト[:ポート] です: %1</source>
        <translation>An MQTT URL is mqtt://host[:port] or mqtts://host[:port]: %1</translation>
    </message>
    <message>
        <source>MQTT の URL にホストがありません: %1</source>
        <translation>The MQTT URL has no host: %1</translation>
    </message>
    <message>
        <source>MQTT の URL にパスは指定できません: %1</source>
        <translation>The MQTT URL cannot have a path: %1</translation>
    </message>
    <message>
        <source>MQTT の URL に利用者名やパスワードは書けません。--mqtt-user と --mqtt-password-file を使ってください。</source>
        <translation>The MQTT URL cannot hold a user name or password. Use --mqtt-user and --mqtt-password-file.</translation>
    </message>
    <message>
        <source>パスワード・ファイル「%1」を読めません: %2</source>
        <translation>Cannot read the password file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>パスワード・ファイル「%1」は他の利用者も読めます。「chmod 600」で持ち主だけが読めるようにしてください。</source>
        <translation>Others may read the password file &quot;%1&quot;. Let only its owner read it with &quot;chmod 600&quot;.</translation>
    </message>
</context>
<context>
    <name>NumberFormat</name>
    <message>
        <source> ボルト</source>
        <translation> V</translation>
    </message>
    <message>
        <source> ミリアンペア</source>
        <translation> mA</translation>
    </message>
    <message>
        <source> ミリアンペア時</source>
        <translation> mAh</translation>
    </message>
</context>
<context>
    <name>OffsetCalibration</name>
    <message>
        <source>オフセットの校正</source>
        <translation>Offset Calibration</translation>
    </message>
    <message>
        <source>オフセットを実行する前にセンス抵抗に電流が流れていないことを確認してください。</source>
        <translation>Before calibrating the offset, make sure no current flows through the sense resistor.</translation>
    </message>
    <message>
        <source>オフセット校正のエラー</source>
        <translation>Offset calibration error</translation>
    </message>
    <message>
        <source>オフセット校正エラー</source>
        <translation>Offset calibration error</translation>
    </message>
    <message>
        <source>KR-7400から電流を読み取れません。校正を中止しました（オフセットは0になっています）。</source>
        <translation>Cannot read the current from the KR-7400. The calibration was stopped (the offset is now 0).</translation>
    </message>
</context>
<context>
    <name>PackInfo</name>
    <message>
        <source>電池メーカー</source>
        <translation>Manufacturer</translation>
    </message>
    <message>
        <source>電池材料</source>
        <translation>Chemistry</translation>
    </message>
    <message>
        <source>センス抵抗値</source>
        <translation>Sense resistor</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>100%の容量</source>
        <translation>Full capacity</translation>
    </message>
    <message>
        <source>積算放電量（mA時）</source>
        <translation>Total discharge (mAh)</translation>
    </message>
</context>
<context>
    <name>PdfReportModule</name>
    <message>
        <source>PDF を書くライブラリ %1 を読み込めません。%2</source>
        <translation>Cannot load the PDF writer library %1. %2</translation>
    </message>
    <message>
        <source>ライブラリ %1 は PDF を書く関数を持っていません。</source>
        <translation>The library %1 does not hold the functions that write a PDF.</translation>
    </message>
</context>
<context>
    <name>PdfReportWriter</name>
    <message>
        <source>PDF の書き出しを始められません。</source>
        <translation>Cannot start writing the PDF.</translation>
    </message>
    <message>
        <source>%1 / %2 ページ</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>PhaseText</name>
    <message>
        <source>充電</source>
        <translation>Charge</translation>
    </message>
    <message>
        <source>放電</source>
        <translation>Discharge</translation>
    </message>
    <message>
        <source>記録の中断</source>
        <translation>Recording gap</translation>
    </message>
    <message>
        <source>休止</source>
        <translation>Rest</translation>
    </message>
    <message>
        <source>%1日 %2</source>
        <translation>%1 d %2</translation>
    </message>
    <message>
        <source>%1日後 %2</source>
        <translation>+%1 d %2</translation>
    </message>
</context>
<context>
    <name>PortLock</name>
    <message>
        <source>%1 (PID %2、ユーザー %3)</source>
        <translation>%1 (PID %2, user %3)</translation>
    </message>
</context>
<context>
    <name>Prompts</name>
    <message>
        <source>ペルグリン KR-7400</source>
        <translation>Pelgrin KR-7400</translation>
    </message>
</context>
<context>
    <name>Read_Write</name>
    <message>
        <source>内部エラー: アドレス %1 は範囲外です（有効なアドレスは 0〜255）。</source>
        <translation>Internal error: address %1 is out of range (valid addresses are 0 to 255).</translation>
    </message>
    <message>
        <source>内部エラー: デバイス %1 はまだ見つかっていません。ネット・アドレスを探し直してください。</source>
        <translation>Internal error: device %1 has not been found yet. Search for the net addresses again.</translation>
    </message>
    <message>
        <source>内部エラー: 選択されたデバイス %1 は無効です（有効な値は 0〜8 と 10）。</source>
        <translation>Internal error: the selected device %1 is not valid (valid values are 0 to 8 and 10).</translation>
    </message>
</context>
<context>
    <name>RecordCommandLine</name>
    <message>
        <source>この説明を表示します。</source>
        <translation>Show this help.</translation>
    </message>
    <message>
        <source>版を表示します。</source>
        <translation>Show the version.</translation>
    </message>
    <message>
        <source>アダプタのポート（serial:N または usb:N）。省略時はウィンドウで選んだポート。</source>
        <translation>Adapter port (serial:N or usb:N). Default: the port chosen in the window.</translation>
    </message>
    <message>
        <source>記録する KR-7400（ROM 16 桁、または見つかった順の番号 1〜8）。省略時は最初に見つかったもの。</source>
        <translation>KR-7400 to record (16-digit ROM, or its number 1 to 8 in the found order). Default: the first one found.</translation>
    </message>
    <message>
        <source>記録間隔: %1（既定 1s）。</source>
        <translation>Recording interval: %1 (default 1s).</translation>
    </message>
    <message>
        <source>この時間の後に記録を終えます（例 90m, 36h, 1h30m）。</source>
        <translation>Stop recording after this time (e.g. 90m, 36h, 1h30m).</translation>
    </message>
    <message>
        <source>この条件が成り立ったら記録を終えます（例 &quot;voltage&lt;1.0&quot;, &quot;temperature&gt;45&quot;, phase-ended）。ウィンドウのアラームと同じく %1 秒続いたときに成り立ちます。複数指定できます。</source>
        <translation>Stop recording when this condition holds (e.g. &quot;voltage&lt;1.0&quot;, &quot;temperature&gt;45&quot;, phase-ended). As with the window&apos;s alarms, it holds after %1 s. Can be given more than once.</translation>
    </message>
    <message>
        <source>各サンプルを標準出力にも書きます（csv または jsonl）。</source>
        <translation>Also write each sample to standard output (csv or jsonl).</translation>
    </message>
    <message>
        <source>シミュレートしたバスをこのファイルで記述します（ウィンドウと同じ）。</source>
        <translation>Describe the simulated bus with this file (as in the window).</translation>
    </message>
    <message>
        <source>状態行と案内を出しません（エラーは出します）。</source>
        <translation>No status line or notices (errors are still shown).</translation>
    </message>
    <message>
        <source>記録ファイル（.txt は省略可）。省略時はウィンドウの既定の記録ファイル。</source>
        <translation>Log file (.txt may be left out). Default: the window&apos;s default log file.</translation>
    </message>
    <message>
        <source>終了コード: 0 完了、1 記録中の失敗、2 使い方の誤り、3 アダプタまたはデバイスなし。</source>
        <translation>Exit codes: 0 done, 1 failure while recording, 2 usage error, 3 no adapter or device.</translation>
    </message>
    <message>
        <source>使い方は「%1 --help」で表示されます。</source>
        <translation>Run &quot;%1 --help&quot; for usage.</translation>
    </message>
    <message>
        <source>ポート「%1」は使えません。serial:N または usb:N（N は 0〜%2）で指定してください。</source>
        <translation>The port &quot;%1&quot; is not valid. Give serial:N or usb:N (N from 0 to %2).</translation>
    </message>
    <message>
        <source>デバイス「%1」は使えません。ROM（16 桁の16進数）か番号 1〜8 で指定してください。</source>
        <translation>The device &quot;%1&quot; is not valid. Give a ROM (16 hex digits) or a number from 1 to 8.</translation>
    </message>
    <message>
        <source>記録間隔「%1」は使えません。%2 のどれかを指定してください。</source>
        <translation>The interval &quot;%1&quot; is not valid. Give one of %2.</translation>
    </message>
    <message>
        <source>時間「%1」は使えません。90m、36h、1h30m のように、正の時間を s、m、h、d で指定してください（最長 3650d）。</source>
        <translation>The time &quot;%1&quot; is not valid. Give a positive time in s, m, h or d, like 90m, 36h, 1h30m (at most 3650d).</translation>
    </message>
    <message>
        <source>出力形式「%1」は使えません。csv か jsonl を指定してください。</source>
        <translation>The output format &quot;%1&quot; is not valid. Give csv or jsonl.</translation>
    </message>
    <message>
        <source>記録ファイルは一つだけ指定できます（「%1」は余分です）。</source>
        <translation>Only one log file can be given (&quot;%1&quot; is extra).</translation>
    </message>
    <message>
        <source>記録ファイル「%1」にはファイル名がありません。</source>
        <translation>The log file &quot;%1&quot; has no file name.</translation>
    </message>
    <message>
        <source>シナリオ・ファイルの名前が空です。</source>
        <translation>The scenario file name is empty.</translation>
    </message>
</context>
<context>
    <name>RecordMain</name>
    <message>
        <source>ポート %1 は %2 が使っています。そのプログラムを終えてから、もう一度始めてください。</source>
        <translation>Port %1 is in use by %2. Close that program, then start again.</translation>
    </message>
    <message>
        <source>ポート %1 のアダプタに接続できません。--port で別のポートを指定できます。</source>
        <translation>Cannot connect to the adapter on port %1. Use --port to give another port.</translation>
    </message>
    <message>
        <source>センス抵抗を読めません。0.025 Ω として記録します。</source>
        <translation>Cannot read the sense resistor. Recording with 0.025 Ω.</translation>
    </message>
    <message>
        <source>%1 の KR-7400 %2 を「%3」に記録します。Ctrl-C で終わります。</source>
        <translation>Recording KR-7400 %2 on %1 to &quot;%3&quot;. Press Ctrl-C to stop.</translation>
    </message>
    <message numerus="yes">
        <source>記録を終えました: %1 行、「%2」。</source>
        <translation>
            <numerusform>Recording finished: %1 line, &quot;%2&quot;.</numerusform>
            <numerusform>Recording finished: %1 lines, &quot;%2&quot;.</numerusform>
        </translation>
    </message>
    <message>
        <source>MQTT なしで記録します。</source>
        <translation>Recording without MQTT.</translation>
    </message>
    <message>
        <source>  MQTT %1、破棄 %2</source>
        <translation>  MQTT %1, dropped %2</translation>
    </message>
    <message>
        <source>接続中</source>
        <translation>connected</translation>
    </message>
    <message>
        <source>未接続</source>
        <translation>not connected</translation>
    </message>
    <message numerus="yes">
        <source>MQTT: %1 件を送り、%2 件を破棄しました。</source>
        <translation>
            <numerusform>MQTT: %1 message sent, %2 dropped.</numerusform>
            <numerusform>MQTT: %1 messages sent, %2 dropped.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>記録を終えました: 「%1」に %2 行。</source>
        <translation>
            <numerusform>Recording finished: %2 line in &quot;%1&quot;.</numerusform>
            <numerusform>Recording finished: %2 lines in &quot;%1&quot;.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 行は書き込めませんでした。</source>
        <translation>
            <numerusform>%1 line could not be written.</numerusform>
            <numerusform>%1 lines could not be written.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>書き込めなかった %1 行は「%2」にあります。</source>
        <translation>
            <numerusform>The %1 line that could not be written is in &quot;%2&quot;.</numerusform>
            <numerusform>The %1 lines that could not be written are in &quot;%2&quot;.</numerusform>
        </translation>
    </message>
    <message>
        <source>記録ファイル「%1」を作成できません。理由: %2</source>
        <translation>Cannot create the log file &quot;%1&quot;. Reason: %2</translation>
    </message>
    <message>
        <source>標準出力が閉じられました。記録を終えます。</source>
        <translation>Standard output was closed. Ending the recording.</translation>
    </message>
</context>
<context>
    <name>RecordSession</name>
    <message>
        <source>書き込めなかった行は「%1」に保存しました。</source>
        <translation>The lines that could not be written were saved to &quot;%1&quot;.</translation>
    </message>
    <message numerus="yes">
        <source>%1  %2 行</source>
        <translation>
            <numerusform>%1  %2 line</numerusform>
            <numerusform>%1  %2 lines</numerusform>
        </translation>
    </message>
    <message>
        <source>記録ファイル「%1」に書き込めませんでした。理由: %2</source>
        <translation>Could not write the log file &quot;%1&quot;. Reason: %2</translation>
    </message>
    <message>
        <source>書き込めなかった行を保存できる場所がありません。</source>
        <translation>There is no place to save the lines that could not be written.</translation>
    </message>
</context>
<context>
    <name>Recorder</name>
    <message>
        <source>Shift_JIS の文字変換が使えません。</source>
        <translation>The Shift_JIS text conversion is not available.</translation>
    </message>
    <message>
        <source>フォルダ「%1」を作成できません。</source>
        <translation>Cannot create the folder &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>RecordingReader</name>
    <message>
        <source>「%1」を開けません。
%2</source>
        <translation>Cannot open &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>「%1」を読めません。
%2</source>
        <translation>Cannot read &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>読み込みを中止しました。</source>
        <translation>Reading cancelled.</translation>
    </message>
    <message>
        <source>「%1」を展開できません: %2</source>
        <translation>Cannot unpack &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>%1 のファイルは一つずつ開いてください。</source>
        <translation>Open %1 files one at a time.</translation>
    </message>
    <message>
        <source>「%1」はどの測定器の形式でもありません。列の割り当てを決めてから読み込んでください。</source>
        <translation>&quot;%1&quot; is in no instrument&apos;s layout. Choose a column mapping, then read it.</translation>
    </message>
</context>
<context>
    <name>RegisterChoices</name>
    <message>
        <source>稼働</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>非稼働</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>RegisterDialog</name>
    <message>
        <source>KR-7400が応答しません。</source>
        <translation>The KR-7400 does not answer.</translation>
    </message>
</context>
<context>
    <name>ReportBuilder</name>
    <message>
        <source>経過 %1</source>
        <translation>elapsed %1</translation>
    </message>
    <message>
        <source>%1 秒 (%2 %)</source>
        <translation>%1 s (%2 %)</translation>
    </message>
    <message>
        <source>セル</source>
        <translation>Cell</translation>
    </message>
    <message>
        <source>試験者</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>備考</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>SHA-256</source>
        <translation>SHA-256</translation>
    </message>
    <message>
        <source>読めません</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <source>形式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>期間</source>
        <translation>Span</translation>
    </message>
    <message>
        <source>%1 ～ %2 (%3)</source>
        <translation>%1 to %2 (%3)</translation>
    </message>
    <message>
        <source>記録ファイルには時刻しかないため、日付はファイルの更新日時から求めました。</source>
        <translation>The log file holds only times of day, so the date was taken from the file&apos;s modification time.</translation>
    </message>
    <message>
        <source>サンプル数</source>
        <translation>Samples</translation>
    </message>
    <message>
        <source>積算容量</source>
        <translation>Charge</translation>
    </message>
    <message>
        <source>機器の積算カウンタ</source>
        <translation>the instrument&apos;s charge counter</translation>
    </message>
    <message>
        <source>電流の積分</source>
        <translation>the integral of the current</translation>
    </message>
    <message>
        <source>作成したプログラム</source>
        <translation>Made by</translation>
    </message>
    <message>
        <source>作成日時</source>
        <translation>Made on</translation>
    </message>
    <message>
        <source>サンプリング間隔</source>
        <translation>Sampling intervals</translation>
    </message>
    <message>
        <source>—</source>
        <translation>—</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>区間</source>
        <translation>Segments</translation>
    </message>
    <message>
        <source>%1 (中断 %2 回)</source>
        <translation>%1 (%2 gaps)</translation>
    </message>
    <message>
        <source>相</source>
        <translation>Phases</translation>
    </message>
    <message>
        <source>充電 %1、放電 %2、休止 %3</source>
        <translation>charge %1, discharge %2, rest %3</translation>
    </message>
    <message>
        <source>サイクル数</source>
        <translation>Cycles</translation>
    </message>
    <message>
        <source>相の順序</source>
        <translation>Phases in order</translation>
    </message>
    <message>
        <source>相はありません。</source>
        <translation>No phases.</translation>
    </message>
    <message>
        <source>サイクル</source>
        <translation>Cycle</translation>
    </message>
    <message>
        <source>相 (時間、平均電流)</source>
        <translation>Phases (duration, mean current)</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 %2 (%3 mA)</source>
        <translation>%1 %2 (%3 mA)</translation>
    </message>
    <message>
        <source> → </source>
        <translation> → </translation>
    </message>
    <message>
        <source>記録の中断</source>
        <translation>Gaps in the recording</translation>
    </message>
    <message>
        <source>記録の中断はありません。</source>
        <translation>No gaps in the recording.</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>End</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>サイクルの表</source>
        <translation>Cycle table</translation>
    </message>
    <message>
        <source>サイクルはありません。</source>
        <translation>No cycles.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>部分サイクル「はい」: 記録の始まりか終わりで途中から、または途中までのサイクル。その数値はサイクル全体のものではありません。</source>
        <translation>Partial cycle &quot;Yes&quot;: the recording began or ended inside the cycle; its figures are not those of a whole cycle.</translation>
    </message>
    <message>
        <source>ja</source>
        <extracomment>The language code of this translation, for the report&apos;s files.</extracomment>
        <translation>en</translation>
    </message>
    <message>
        <source>電池試験報告書</source>
        <translation>Battery Test Report</translation>
    </message>
    <message>
        <source>&#x3000;</source>
        <translation>   </translation>
    </message>
    <message>
        <source>1. 記録と試験</source>
        <translation>1. Recording and test</translation>
    </message>
    <message>
        <source>2. 行ったこと</source>
        <translation>2. What was done</translation>
    </message>
    <message>
        <source>3. 結果</source>
        <translation>3. Results</translation>
    </message>
</context>
<context>
    <name>ReportCharts</name>
    <message>
        <source>電圧と電流</source>
        <translation>Voltage and current</translation>
    </message>
    <message>
        <source>経過時間 (h)</source>
        <translation>Elapsed time (h)</translation>
    </message>
    <message>
        <source>電圧 (V)</source>
        <translation>Voltage (V)</translation>
    </message>
    <message>
        <source>電流 (mA)</source>
        <translation>Current (mA)</translation>
    </message>
    <message>
        <source>サンプルがありません。</source>
        <translation>No samples.</translation>
    </message>
    <message>
        <source>電圧</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>電流</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>サイクルごとの放電量と効率</source>
        <translation>Discharge capacity and efficiencies per cycle</translation>
    </message>
    <message>
        <source>サイクル</source>
        <translation>Cycle</translation>
    </message>
    <message>
        <source>放電量 (mAh)</source>
        <translation>Discharged (mAh)</translation>
    </message>
    <message>
        <source>効率 (%)</source>
        <translation>Efficiency (%)</translation>
    </message>
    <message>
        <source>放電を含むサイクルがありません。</source>
        <translation>No cycle holds a discharge.</translation>
    </message>
    <message>
        <source>放電量</source>
        <translation>Discharged</translation>
    </message>
    <message>
        <source>クーロン効率</source>
        <translation>Coulombic efficiency</translation>
    </message>
    <message>
        <source>エネルギー効率</source>
        <translation>Energy efficiency</translation>
    </message>
    <message>
        <source>最初と最後のサイクルの電圧と容量</source>
        <translation>Voltage against capacity, first and last cycle</translation>
    </message>
    <message>
        <source>容量 (mAh)</source>
        <translation>Capacity (mAh)</translation>
    </message>
    <message>
        <source>充電か放電を含むサイクルがありません。</source>
        <translation>No cycle holds a charge or a discharge.</translation>
    </message>
    <message>
        <source>サイクル %1 充電</source>
        <translation>Cycle %1 charge</translation>
    </message>
    <message>
        <source>サイクル %1 放電</source>
        <translation>Cycle %1 discharge</translation>
    </message>
</context>
<context>
    <name>ReportCommand</name>
    <message>
        <source>PDF を書き出せません。%1
HTML (-o OUT.html) なら書き出せます。</source>
        <translation>Cannot write a PDF. %1
HTML (-o OUT.html) can be written.</translation>
    </message>
</context>
<context>
    <name>ReportDialog</name>
    <message>
        <source>報告書を作成</source>
        <translation>Make Report</translation>
    </message>
    <message>
        <source>電池試験報告書</source>
        <translation>Battery Test Report</translation>
    </message>
    <message>
        <source>題名:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>セル:</source>
        <translation>Cell:</translation>
    </message>
    <message>
        <source>試験者:</source>
        <translation>Operator:</translation>
    </message>
    <message>
        <source>備考:</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>プレビューを更新</source>
        <translation>Update Preview</translation>
    </message>
    <message>
        <source>PDF として保存...</source>
        <translation>Save as PDF...</translation>
    </message>
    <message>
        <source>HTML として保存...</source>
        <translation>Save as HTML...</translation>
    </message>
    <message>
        <source>「%1」に書き出せません。
%2</source>
        <translation>Cannot write &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>報告書を PDF として保存</source>
        <translation>Save Report as PDF</translation>
    </message>
    <message>
        <source>PDF ファイル (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>報告書を HTML として保存</source>
        <translation>Save Report as HTML</translation>
    </message>
    <message>
        <source>HTML ファイル (*.html)</source>
        <translation>HTML files (*.html)</translation>
    </message>
</context>
<context>
    <name>ReportSections</name>
    <message>
        <source>マーカー間の値</source>
        <translation>Between the markers</translation>
    </message>
    <message>
        <source>マーカーの間に記録がありません。</source>
        <translation>No samples between the markers.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>セルの比較</source>
        <translation>Comparison of cells</translation>
    </message>
    <message>
        <source>比べるセルがありません。</source>
        <translation>No cells to compare.</translation>
    </message>
</context>
<context>
    <name>ResolveMqttSettings</name>
    <message>
        <source>MQTT のパスワードが秘密の保管庫にありません。「ファイル」→「MQTT 発行...」でもう一度入力してください。</source>
        <translation>The MQTT password is not in the secret store. Enter it again in &quot;File&quot; → &quot;MQTT Publishing...&quot;.</translation>
    </message>
    <message>
        <source>秘密の保管庫が応答しないため MQTT のパスワードを読めません（%1）。「ファイル」→「MQTT 発行...」でパスワード・ファイルを選んでください。</source>
        <translation>Cannot read the MQTT password: the secret store does not answer (%1). Choose a password file in &quot;File&quot; → &quot;MQTT Publishing...&quot;.</translation>
    </message>
    <message>
        <source>秘密の保管庫から MQTT のパスワードを読めません: %1</source>
        <translation>Cannot read the MQTT password from the secret store: %1</translation>
    </message>
</context>
<context>
    <name>RunningPhasePanel</name>
    <message>
        <source>現在の状態</source>
        <translation>Current phase</translation>
    </message>
    <message>
        <source>アラーム...</source>
        <translation>Alarms...</translation>
    </message>
    <message>
        <source>現在:</source>
        <translation>Now:</translation>
    </message>
    <message>
        <source>前の状態:</source>
        <translation>Previous:</translation>
    </message>
    <message>
        <source>測定値を待っています</source>
        <translation>Waiting for measurements</translation>
    </message>
    <message>
        <source>%1&#x3000;%2 から %3&#x3000;%4 mAh&#x3000;%5 mWh</source>
        <translation>%1 since %2  %3  %4 mAh  %5 mWh</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>%1&#x3000;%2&#x3000;%3 mAh&#x3000;%4 mWh</source>
        <translation>%1  %2  %3 mAh  %4 mWh</translation>
    </message>
    <message>
        <source>アラーム: なし</source>
        <translation>Alarms: none</translation>
    </message>
    <message>
        <source>アラーム: %1 件（オフ）</source>
        <translation>Alarms: %1 (off)</translation>
    </message>
    <message>
        <source>アラーム: %1 件（オン）</source>
        <translation>Alarms: %1 (on)</translation>
    </message>
</context>
<context>
    <name>SenseResistorPage</name>
    <message>
        <source>Sense Resistor Value</source>
        <translation>Sense Resistor Value</translation>
    </message>
    <message>
        <source>内部抵抗</source>
        <translation>Internal</translation>
    </message>
    <message>
        <source>外部抵抗</source>
        <translation>External</translation>
    </message>
    <message>
        <source>センス抵抗値</source>
        <translation>Sense resistor value</translation>
    </message>
    <message>
        <source>25.0</source>
        <translation>25.0</translation>
    </message>
    <message>
        <source>ミリオーム</source>
        <translation>mΩ</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;センス抵抗値を&#x3000;&#x3000;見つける</source>
        <translation>Find Sense Resistor</translation>
    </message>
    <message>
        <source>センス抵抗読み取り</source>
        <translation>Read Sense Resistor</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;センス抵抗値の&#x3000;&#x3000;書き込み</source>
        <translation>Write Sense Resistor</translation>
    </message>
    <message>
        <source>センス抵抗値の格納エラー</source>
        <translation>Error storing the sense resistor value</translation>
    </message>
    <message>
        <source>デバイスの読み取りエラー</source>
        <translation>Error reading the device</translation>
    </message>
    <message>
        <source>デバイス書き込みエラー</source>
        <translation>Error writing the device</translation>
    </message>
    <message>
        <source>入力したセンス抵抗値は有効ではありません。</source>
        <translation>The sense resistor value entered is not valid.</translation>
    </message>
    <message>
        <source>外部センス抵抗を使用しているときのみ実行可能です。</source>
        <translation>Only possible with an external sense resistor.</translation>
    </message>
</context>
<context>
    <name>SideFacts</name>
    <message>
        <source>デバイス ROM</source>
        <translation>Device ROM</translation>
    </message>
    <message>
        <source>センス抵抗</source>
        <translation>Sense resistor</translation>
    </message>
    <message>
        <source>定格容量</source>
        <translation>Rated capacity</translation>
    </message>
    <message>
        <source>パック: %1</source>
        <translation>Pack: %1</translation>
    </message>
    <message>
        <source>記録を書いたプログラム</source>
        <translation>Recorded by</translation>
    </message>
</context>
<context>
    <name>SpanReport</name>
    <message>
        <source>電圧</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>電流</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>周囲温度</source>
        <translation>Ambient temperature</translation>
    </message>
    <message>
        <source>℃</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>量</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>始点</source>
        <translation>At A</translation>
    </message>
    <message>
        <source>終点</source>
        <translation>At B</translation>
    </message>
    <message>
        <source>差</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>平均</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>最小</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>最大</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>ピークピーク</source>
        <translation>Peak to peak</translation>
    </message>
    <message>
        <source>標準偏差</source>
        <translation>Std. deviation</translation>
    </message>
    <message>
        <source>区間</source>
        <translation>Span</translation>
    </message>
    <message>
        <source>%1 ～ %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>Δt</source>
        <translation>Δt</translation>
    </message>
    <message>
        <source> (%1 秒)</source>
        <translation> (%1 s)</translation>
    </message>
    <message>
        <source>サンプル数</source>
        <translation>Samples</translation>
    </message>
    <message>
        <source>充電 (入)</source>
        <translation>Charge (in)</translation>
    </message>
    <message>
        <source>放電 (出)</source>
        <translation>Discharge (out)</translation>
    </message>
    <message>
        <source>電力量</source>
        <translation>Energy</translation>
    </message>
    <message>
        <source>入 %1 mWh / 出 %2 mWh</source>
        <translation>in %1 mWh / out %2 mWh</translation>
    </message>
    <message>
        <source>始点の ΔV/ΔI</source>
        <translation>ΔV/ΔI at A</translation>
    </message>
    <message>
        <source>終点の ΔV/ΔI</source>
        <translation>ΔV/ΔI at B</translation>
    </message>
    <message>
        <source>マーカーの間に記録がありません。</source>
        <translation>The recording has no samples between the markers.</translation>
    </message>
    <message numerus="yes">
        <source>マーカーの間に記録の中断が %n か所あります (記録のある時間 %1)。中断をまたいで積分はしていません。</source>
        <translation>
            <numerusform>The recording has %n break between the markers (recorded time %1); nothing is integrated across it.</numerusform>
            <numerusform>The recording has %n breaks between the markers (recorded time %1); nothing is integrated across them.</numerusform>
        </translation>
    </message>
    <message>
        <source>電流の段差なし</source>
        <translation>no current step</translation>
    </message>
    <message>
        <source>%1 mΩ (ΔV %2 V / ΔI %3 mA)</source>
        <translation>%1 mΩ (ΔV %2 V / ΔI %3 mA)</translation>
    </message>
    <message>
        <source>カウンタ %1 %3 / 電流の積分 %2 %3</source>
        <translation>counter %1 %3 / current integral %2 %3</translation>
    </message>
</context>
<context>
    <name>StatsCommand</name>
    <message>
        <source>時刻「%1」を読めません。</source>
        <translation>Cannot read the time &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>TableReader</name>
    <message>
        <source>「%1」の %2 行目: %3</source>
        <translation>&quot;%1&quot;, line %2: %3</translation>
    </message>
    <message>
        <source>経過時間</source>
        <translation>elapsed time</translation>
    </message>
    <message>
        <source>時刻</source>
        <translation>clock time</translation>
    </message>
    <message>
        <source>電圧</source>
        <translation>voltage</translation>
    </message>
    <message>
        <source>電流</source>
        <translation>current</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>state</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>temperature</translation>
    </message>
    <message>
        <source>容量</source>
        <translation>charge</translation>
    </message>
    <message>
        <source>放電量</source>
        <translation>discharge capacity</translation>
    </message>
    <message>
        <source>サイクル番号</source>
        <translation>cycle number</translation>
    </message>
    <message>
        <source>ステップ番号</source>
        <translation>step number</translation>
    </message>
    <message>
        <source>容量の区切り</source>
        <translation>capacity restart</translation>
    </message>
    <message>
        <source>「%1」の %2 行目に%3の列「%4」がありません。</source>
        <translation>&quot;%1&quot;, line %2: the %3 column &quot;%4&quot; is missing.</translation>
    </message>
    <message>
        <source>「%1」: 時間、電圧、電流の列を決めてください。</source>
        <translation>&quot;%1&quot;: choose the columns of time, voltage and current.</translation>
    </message>
    <message>
        <source>「%1」: 経過時間の列がありません。</source>
        <translation>&quot;%1&quot;: there is no elapsed-time column.</translation>
    </message>
    <message>
        <source>%1の値「%2」は小数点が「%3」ではなく「%4」で書かれています。小数点の記号を確かめてください。</source>
        <translation>the %1 value &quot;%2&quot; is written with &quot;%4&quot; as its decimal separator, not &quot;%3&quot;. Check the decimal separator.</translation>
    </message>
    <message>
        <source>%1の値「%2」を数として読めません。</source>
        <translation>cannot read the %1 value &quot;%2&quot; as a number.</translation>
    </message>
    <message>
        <source>%1「%2」は整数ではありません。</source>
        <translation>the %1 &quot;%2&quot; is not a whole number.</translation>
    </message>
    <message>
        <source>経過時間「%1」を読めません。</source>
        <translation>cannot read the elapsed time &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>時刻「%1」を読めません。</source>
        <translation>cannot read the clock time &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>日付と時刻「%1」を読めません。</source>
        <translation>cannot read the date and time &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>列が %1 個しかありません (%2 個必要です)。</source>
        <translation>only %1 columns (%2 needed).</translation>
    </message>
    <message>
        <source>電圧 %1 V はありえない値です。単位を確かめてください。</source>
        <translation>a voltage of %1 V cannot be right. Check the unit.</translation>
    </message>
    <message>
        <source>電流 %1 mA はありえない値です。単位を確かめてください。</source>
        <translation>a current of %1 mA cannot be right. Check the unit.</translation>
    </message>
    <message>
        <source>時間が戻っています (%1 s の後に %2 s)。</source>
        <translation>time runs backwards (%2 s after %1 s).</translation>
    </message>
    <message>
        <source>「%1」の %2 行目は途中で切れています。その前の行までを読みました。</source>
        <translation>Line %2 of &quot;%1&quot; is cut short; the lines before it were read.</translation>
    </message>
    <message>
        <source>「%1」には測定値の行がありません。</source>
        <translation>&quot;%1&quot; has no lines of measurements.</translation>
    </message>
</context>
<context>
    <name>USB</name>
    <message>
        <source>バス・アダプタのライブラリ %1 を読み込めません。<byte value="xd"/>
%2</source>
        <translation>Cannot load the bus adapter library %1.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Vemlinkネットーワークはショートしているようです。</source>
        <translation>The Vemlink network seems to be shorted.</translation>
    </message>
    <message>
        <source>Vemlink接続を確立できません。</source>
        <translation>Cannot establish the Vemlink connection.</translation>
    </message>
    <message>
        <source>選択されたデバイスの位置 %1 は、見つかったデバイスの一覧にありません。</source>
        <translation>The selected device position %1 is not in the list of found devices.</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>USBPrefChoose</name>
    <message>
        <source>バス接続の選択</source>
        <translation>Bus Connection</translation>
    </message>
    <message>
        <source>ポート番号</source>
        <translation>Port number</translation>
    </message>
    <message>
        <source>ポート・タイプ</source>
        <translation>Port type</translation>
    </message>
    <message>
        <source>シリアル・ポートに登録</source>
        <translation>Find Serial Port</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>接続を確立できません。<byte value="xd"/>
コネクタの接続を確認して再接続してください。</source>
        <translation>Cannot establish the connection.<byte value="xd"/>
Check the connector and connect again.</translation>
    </message>
    <message>
        <source>ポート番号は 0 から 15 までの数字で入力してください。</source>
        <translation>Enter a port number from 0 to 15.</translation>
    </message>
    <message>
        <source>他のプログラムが使っているポートは調べませんでした:<byte value="xd"/>
%1</source>
        <translation>Ports in use by other programs were not tried:&lt;byte value=&quot;xd&quot;/&gt;
%1</translation>
    </message>
    <message>
        <source>ポート %1 は %2 が使っています。<byte value="xd"/>
別のポートを選ぶか、そのプログラムを終えてください。</source>
        <translation>Port %1 is in use by %2.&lt;byte value=&quot;xd&quot;/&gt;
Choose another port or close that program.</translation>
    </message>
</context>
<context>
    <name>USBTestPanel</name>
    <message>
        <source>RUVO Serial/USB to Vemlink</source>
        <translation>RUVO Serial/USB to Vemlink</translation>
    </message>
    <message>
        <source>VLR</source>
        <translation>VLR</translation>
    </message>
    <message>
        <source>ReadROM 33h</source>
        <translation>ReadROM 33h</translation>
    </message>
    <message>
        <source>ReadROM 39h</source>
        <translation>ReadROM 39h</translation>
    </message>
    <message>
        <source>SkipROM</source>
        <translation>SkipROM</translation>
    </message>
    <message>
        <source>MatchROM</source>
        <translation>MatchROM</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>VLR Skip Command</source>
        <translation>VLR Skip Command</translation>
    </message>
    <message>
        <source>VLR Match Command</source>
        <translation>VLR Match Command</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Set Speed</source>
        <translation>Set Speed</translation>
    </message>
    <message>
        <source>Read Speed</source>
        <translation>Read Speed</translation>
    </message>
    <message>
        <source>StrongPullUp</source>
        <translation>StrongPullUp</translation>
    </message>
    <message>
        <source>Access GP1</source>
        <translation>Access GP1</translation>
    </message>
    <message>
        <source>Search ROM</source>
        <translation>Search ROM</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Change Port</source>
        <translation>Change Port</translation>
    </message>
    <message>
        <source>オーバードライブ速度</source>
        <translation>Overdrive speed</translation>
    </message>
    <message>
        <source>レギュラー速度</source>
        <translation>Regular speed</translation>
    </message>
    <message>
        <source>低速</source>
        <translation>Low speed</translation>
    </message>
    <message>
        <source>アダプタに接続しています．．．</source>
        <translation>Connecting to the adapter...</translation>
    </message>
    <message>
        <source>No Device</source>
        <translation>No Device</translation>
    </message>
    <message>
        <source>存在を検出</source>
        <translation>Presence detected</translation>
    </message>
    <message>
        <source>Vemlinkはショートしています。</source>
        <translation>Vemlink is shorted.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>選択デバイス</source>
        <translation>Selected device</translation>
    </message>
</context>
<context>
    <name>WindowMqttSettings</name>
    <message>
        <source>ブローカーの URL を入力してください（例 mqtt://broker.lan）。</source>
        <translation>Enter the broker&apos;s URL (for example mqtt://broker.lan).</translation>
    </message>
    <message>
        <source>ブローカーの URL に利用者名やパスワードは書けません。「利用者名」と「パスワード」の欄を使ってください。</source>
        <translation>The broker&apos;s URL cannot hold a user name or password. Use the &quot;User&quot; and &quot;Password&quot; fields.</translation>
    </message>
    <message>
        <source>認証局の証明書「%1」を読めません: %2</source>
        <translation>Cannot read the certificate authority &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>トピックの接頭辞「%1」は使えません。+ や # を含まず、/ で始まりも終わりもしない名前にしてください（例 pelgrin、lab/bench2）。</source>
        <translation>The topic prefix &quot;%1&quot; cannot be used. Give a name without + or # that neither starts nor ends with / (for example pelgrin, lab/bench2).</translation>
    </message>
    <message>
        <source>送信の上限は 0 より大きく %1 以下にしてください（1 秒あたりのサンプル数）。</source>
        <translation>The rate must be above 0 and at most %1 (samples per second).</translation>
    </message>
    <message>
        <source>パスワードを使うには利用者名も入力してください。</source>
        <translation>A password needs a user name too.</translation>
    </message>
    <message>
        <source>パスワード・ファイルを選んでください。</source>
        <translation>Choose the password file.</translation>
    </message>
</context>
<context>
    <name>ZoomableChartView</name>
    <message>
        <source>画像として保存</source>
        <translation>Save as Image</translation>
    </message>
    <message>
        <source>PNG 画像 (*.png);;SVG 画像 (*.svg)</source>
        <translation>PNG images (*.png);;SVG images (*.svg)</translation>
    </message>
    <message>
        <source>ホイール: 拡大・縮小&#x3000;ドラッグ: 範囲を拡大
Shift+ドラッグ・中ボタンのドラッグ: 移動&#x3000;ダブルクリック: 全体</source>
        <translation>Wheel: zoom   Drag: zoom to range
Shift+drag or middle-button drag: pan   Double-click: all</translation>
    </message>
    <message>
        <source>画像として保存...</source>
        <translation>Save as Image...</translation>
    </message>
    <message>
        <source>グラフの画像を「%1」に保存できませんでした。
理由: %2</source>
        <translation>Could not save the chart image to &quot;%1&quot;.
Reason: %2</translation>
    </message>
    <message>
        <source>画像は PNG (.png) か SVG (.svg) の形式で保存できます。</source>
        <translation>Images can be saved as PNG (.png) or SVG (.svg).</translation>
    </message>
    <message>
        <source>SVG を作成できません。</source>
        <translation>Cannot create the SVG.</translation>
    </message>
    <message>
        <source>全体を表示</source>
        <translation>Show All</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>KR-7400&#x3000;ペルグリンについて</source>
        <translation>About Pelgrin KR-7400</translation>
    </message>
    <message>
        <source>ペルグリン</source>
        <translation>Pelgrin</translation>
    </message>
    <message>
        <source>KR-7400</source>
        <translation>KR-7400</translation>
    </message>
    <message>
        <source>ソルベ版</source>
        <translation>Solbe Edition</translation>
    </message>
    <message>
        <source>主な機能：</source>
        <translation>Main features:</translation>
    </message>
    <message>
        <source>二次電池の電圧・充放電電流・積算容量・装置の周囲温度を計測し、これらのデータをグラフに表示させたり、ファイルにテキストデータとしてセーブできます。 </source>
        <translation>Measures the voltage, charge and discharge current and accumulated charge of rechargeable batteries and the temperature around the board, shows them as charts and saves them to text files.</translation>
    </message>
    <message>
        <source>一次及び二次電池のチェックが出来、「充分使える」・「弱っている」・「取り替えが必要」／「充電が必要」などをアナログメータで表示します。</source>
        <translation>Checks primary and rechargeable batteries and shows on an analogue meter whether they are good, running low, or need replacing or charging.</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Copyright © Pelgrin developers</source>
        <translation>Copyright © Pelgrin developers</translation>
    </message>
    <message>
        <source>無断複製・転載を禁じます。</source>
        <translation>All rights reserved.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>frmFindSenseResistor</name>
    <message>
        <source>センス抵抗の検査</source>
        <translation>Find Sense Resistor</translation>
    </message>
    <message>
        <source>供給電流</source>
        <translation>Applied current</translation>
    </message>
    <message>
        <source>1000</source>
        <translation>1000</translation>
    </message>
    <message>
        <source>ミリアンペア</source>
        <translation>mA</translation>
    </message>
    <message>
        <source>測定電圧</source>
        <translation>Measured voltage</translation>
    </message>
    <message>
        <source>0.00</source>
        <translation>0.00</translation>
    </message>
    <message>
        <source>ミリボルト</source>
        <translation>mV</translation>
    </message>
    <message>
        <source>抵抗の計算値</source>
        <translation>Calculated resistance</translation>
    </message>
    <message>
        <source>ミリオーム</source>
        <translation>mΩ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取り消し</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>電流を0に出来ません。</source>
        <translation>Cannot bring the current to 0.</translation>
    </message>
    <message>
        <source>電流は検出されませんでした。</source>
        <translation>No current was detected.</translation>
    </message>
</context>
<context>
    <name>frmFuelGauge</name>
    <message>
        <source>%1 ℃</source>
        <translation>%1 °C</translation>
    </message>
    <message>
        <source>残量計の設定</source>
        <translation>Fuel Gauge Settings</translation>
    </message>
    <message>
        <source>満充電レベル A は 0 ℃ から温度とともに上がる値、空レベル B と C は 40 ℃ から温度が下がるとともに上がる値だけが入ります。B は 40 ℃ で 0、C の 40 ℃ の値と各温度間の差は255 × 倍率 mAh までです。倍率が 1.0 でないときは、値を倍率の刻みに丸めて書き込みます。</source>
        <translation>Full level A only takes values that rise with temperature from 0 °C; empty levels B and C only values that rise as the temperature falls from 40 °C. B is 0 at 40 °C; C at 40 °C and each step between temperatures are at most 255 × scale mAh. When the scale is not 1.0, values are rounded to its steps when written.</translation>
    </message>
    <message>
        <source>既定値</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>EEPROM から読み直す</source>
        <translation>Read from EEPROM</translation>
    </message>
    <message>
        <source>書き込み</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>容量レベル (mAh)</source>
        <translation>Capacity levels (mAh)</translation>
    </message>
    <message>
        <source>満充電レベル A</source>
        <translation>Full level A</translation>
    </message>
    <message>
        <source>空レベル B</source>
        <translation>Empty level B</translation>
    </message>
    <message>
        <source>空レベル C</source>
        <translation>Empty level C</translation>
    </message>
    <message>
        <source>倍率</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>カーブとしきい値</source>
        <translation>Curve and threshold</translation>
    </message>
    <message>
        <source>しきい値 J</source>
        <translation>Threshold J</translation>
    </message>
    <message>
        <source>積算電流レジスタの操作</source>
        <translation>Accumulated current register</translation>
    </message>
    <message>
        <source>満充電に設定</source>
        <translation>Set to Full</translation>
    </message>
    <message>
        <source>空に設定</source>
        <translation>Set to Empty</translation>
    </message>
    <message>
        <source>容量を学習</source>
        <translation>Learn Capacity</translation>
    </message>
    <message>
        <source>残量計ライブラリ tarnell2_1 を読み込めません。設定は表示だけです。</source>
        <translation>The fuel gauge library tarnell2_1 cannot be loaded. The settings are shown only.</translation>
    </message>
    <message>
        <source>KR-7400の EEPROM を読めません。接続を確かめて「EEPROM から読み直す」をクリックしてください。</source>
        <translation>Cannot read the KR-7400 EEPROM. Check the connection and click &quot;Read from EEPROM&quot;.</translation>
    </message>
    <message>
        <source>KR-7400の EEPROM には残量計の設定がありません。「既定値」で埋めてから「書き込み」をクリックしてください。</source>
        <translation>The KR-7400 EEPROM holds no fuel gauge settings. Fill them in with &quot;Defaults&quot;, then click &quot;Write&quot;.</translation>
    </message>
    <message>
        <source>KR-7400の EEPROM にある設定です。</source>
        <translation>The settings in the KR-7400 EEPROM.</translation>
    </message>
    <message>
        <source>累積放電量: %1 mAh&#x3000;&#x3000;倍率: %2</source>
        <translation>Total discharge: %1 mAh    Scale: %2</translation>
    </message>
    <message>
        <source>定格容量が設定されていません。「充電・放電」の「積算容量値の設定」で電池の定格容量を入れてください。</source>
        <translation>No rated capacity is set. Enter the battery&apos;s rated capacity with &quot;Set accumulated charge&quot; on &quot;Charge / Discharge&quot;.</translation>
    </message>
    <message>
        <source>%1 の %2 の値 %3 mAh は EEPROM に入りません。ここに入るのは %4〜%5 mAh です（倍率 %6）。</source>
        <translation>%1 at %2: %3 mAh does not fit in the EEPROM. It takes %4 to %5 mAh (scale %6).</translation>
    </message>
    <message>
        <source><byte value="xd"/>
満充電レベル A は温度が上がるとともに下がることはできません。</source>
        <translation><byte value="xd"/>
Full level A cannot fall as the temperature rises.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
空レベルは 40 ℃ から温度が下がるとともに下がることはできません。</source>
        <translation><byte value="xd"/>
The empty levels cannot fall as the temperature falls from 40 °C.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
空レベル B の 40 ℃ の値は 0 mAh だけです。</source>
        <translation><byte value="xd"/>
Empty level B at 40 °C can only be 0 mAh.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
何も書き込んでいません。</source>
        <translation><byte value="xd"/>
Nothing was written.</translation>
    </message>
    <message>
        <source>残量計の設定を KR-7400の EEPROM（20h〜25h、28h〜2Fh、32h、37h〜3Fh）に書き込みます。よろしいですか？<byte value="xd"/>
累積放電量（26h〜27h）と、ほかの機能のバイト（31h、33h、34h など）は変えません。</source>
        <translation>Write the fuel gauge settings to the KR-7400 EEPROM (20h-25h, 28h-2Fh, 32h, 37h-3Fh)?<byte value="xd"/>
The total discharge (26h-27h) and the bytes of other functions (31h, 33h, 34h and so on) are not changed.</translation>
    </message>
    <message>
        <source>書き込んで、KR-7400から読み返しました。</source>
        <translation>Written and read back from the KR-7400.</translation>
    </message>
    <message>
        <source>積算電流レジスタ（10h〜11h）を満充電レベル %1 mAh（%2 ℃ の値）に設定し、累積放電量を EEPROM（26h〜27h）に書き込みます。<byte value="xd"/>
いまの積算容量は %3 mAh です。よろしいですか？</source>
        <translation>Set the accumulated current register (10h-11h) to the full level %1 mAh (the value at %2 °C) and write the total discharge to the EEPROM (26h-27h).<byte value="xd"/>
The accumulated charge now is %3 mAh. Continue?</translation>
    </message>
    <message>
        <source>積算電流レジスタ（10h〜11h）を空レベル B の %1 mAh（%2 ℃ の値）に設定し、累積放電量を EEPROM（26h〜27h）に書き込みます。<byte value="xd"/>
いまの積算容量は %3 mAh です。よろしいですか？</source>
        <translation>Set the accumulated current register (10h-11h) to empty level B, %1 mAh (the value at %2 °C), and write the total discharge to the EEPROM (26h-27h).<byte value="xd"/>
The accumulated charge now is %3 mAh. Continue?</translation>
    </message>
    <message>
        <source>いまの積算容量 %1 mAh を満充電として倍率を学習し、新しい倍率（28h〜29h）と累積放電量（26h〜27h）を EEPROM に書き込みます。<byte value="xd"/>
「空に設定」のあと満充電まで充電した直後にだけ実行してください。<byte value="xd"/>
いまの倍率は %2、満充電レベルは %3 mAh（%4 ℃）です。よろしいですか？</source>
        <translation>Learn the scale taking the accumulated charge now, %1 mAh, as full, and write the new scale (28h-29h) and the total discharge (26h-27h) to the EEPROM.<byte value="xd"/>
Do this only right after charging to full following &quot;Set to Empty&quot;.<byte value="xd"/>
Scale now: %2, full level: %3 mAh (%4 °C). Continue?</translation>
    </message>
    <message>
        <source>倍率を学習しました。<byte value="xd"/>
倍率: %1 → %2<byte value="xd"/>
満充電レベル（%3 ℃）: %4 mAh → %5 mAh</source>
        <translation>Scale learned.<byte value="xd"/>
Scale: %1 → %2<byte value="xd"/>
Full level (%3 °C): %4 mAh → %5 mAh</translation>
    </message>
    <message>
        <source>定格容量 %1 mAh からの既定値です（満充電レベル = 定格容量、空レベル B 0 %、C 定格容量の 10 %（%2 mAh まで）、倍率 1.0）。</source>
        <translation>Defaults from the rated capacity %1 mAh (full level = rated capacity, empty level B 0 %, C 10 % of the rated capacity up to %2 mAh, scale 1.0). </translation>
    </message>
    <message>
        <source>満充電レベルは積算電流レジスタが表せる %1 mAh にしました。</source>
        <translation>The full level is %1 mAh, the most the accumulated current register holds. </translation>
    </message>
    <message>
        <source>「書き込み」で EEPROM に書き込みます。</source>
        <translation>&quot;Write&quot; writes them to the EEPROM.</translation>
    </message>
    <message>
        <source>満充電レベル A の %1 の値 %2 mAh は積算電流レジスタに入りません。このセンス抵抗で積算電流レジスタが表せるのは %3 mAh までです。<byte value="xd"/>
何も書き込んでいません。</source>
        <translation>The %1 value %2 mAh of full level A does not fit the accumulated current register. With this sense resistor the register holds at most %3 mAh.&lt;byte value=&quot;xd&quot;/&gt;
Nothing was written.</translation>
    </message>
    <message>
        <source>満充電レベル %1 mAh（%2 ℃ の値）は積算電流レジスタに入りません。積算電流レジスタが表せるのは %3 mAh までです。満充電レベルを直して「書き込み」をクリックしてください。何も書き込んでいません。</source>
        <translation>The full level %1 mAh (the value at %2 ℃) does not fit the accumulated current register, which holds at most %3 mAh. Correct the full level and click &quot;Write&quot;. Nothing was written.</translation>
    </message>
</context>
<context>
    <name>frmKR7400</name>
    <message>
        <source>ペルグリン KR-7400</source>
        <translation>Pelgrin KR-7400</translation>
    </message>
    <message>
        <source>KR-7400が見つかりません</source>
        <translation>KR-7400 not found</translation>
    </message>
    <message>
        <source>電池チェック</source>
        <translation>Battery Check</translation>
    </message>
    <message>
        <source>充電・放電</source>
        <translation>Charge / Discharge</translation>
    </message>
    <message>
        <source>データ記録</source>
        <translation>Data Logging</translation>
    </message>
    <message>
        <source>サンプリング間隔</source>
        <translation>Sampling interval</translation>
    </message>
    <message>
        <source>1 秒</source>
        <translation>1 sec</translation>
    </message>
    <message>
        <source>グラフのクリア</source>
        <translation>Clear Charts</translation>
    </message>
    <message>
        <source>電圧</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>電流</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>周囲温度</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>積算容量</source>
        <translation>Charge</translation>
    </message>
    <message>
        <source>ファイルに記録</source>
        <translation>Record to File</translation>
    </message>
    <message>
        <source>電池情報</source>
        <translation>Battery Info</translation>
    </message>
    <message>
        <source>デバイス選択</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>デバイス設定</source>
        <translation>Device Setup</translation>
    </message>
    <message>
        <source>センス抵抗</source>
        <translation>Sense Resistor</translation>
    </message>
    <message>
        <source>電池データ</source>
        <translation>Battery Data</translation>
    </message>
    <message>
        <source>既定パック情報のロード</source>
        <translation>Load Default Pack Info</translation>
    </message>
    <message>
        <source>保存済みパック情報ロード</source>
        <translation>Load Saved Pack Info</translation>
    </message>
    <message>
        <source>パック情報の保存</source>
        <translation>Save Pack Info</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>レジスタ</source>
        <translation>Registers</translation>
    </message>
    <message>
        <source>接続選択</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>E&amp;xit （終了）</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>ステータス・レジスタ...</source>
        <translation>Status Register...</translation>
    </message>
    <message>
        <source>特別機能レジスタ...</source>
        <translation>Special Feature Register...</translation>
    </message>
    <message>
        <source>バス接続の選択...</source>
        <translation>Bus Connection...</translation>
    </message>
    <message>
        <source>アダプタ・テストパネル...</source>
        <translation>Adapter Test Panel...</translation>
    </message>
    <message>
        <source>&amp;About （ヘルプ）</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>サンヨー</source>
        <translation>Sanyo</translation>
    </message>
    <message>
        <source>松下</source>
        <translation>Matsushita</translation>
    </message>
    <message>
        <source>ソニー</source>
        <translation>Sony</translation>
    </message>
    <message>
        <source>東芝</source>
        <translation>Toshiba</translation>
    </message>
    <message>
        <source>その他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>記録ファイルを開く...</source>
        <translation>Open Log File...</translation>
    </message>
    <message>
        <source>プログラムを二度ロードできません。</source>
        <translation>The program cannot be started twice.</translation>
    </message>
    <message>
        <source>KR-7400 は既に開いています。</source>
        <translation>KR-7400 is already open.</translation>
    </message>
    <message>
        <source>ポートの初期化中．．．</source>
        <translation>Initialising the port...</translation>
    </message>
    <message>
        <source>KR-7400 を初期化しています．．．</source>
        <translation>Initialising the KR-7400...</translation>
    </message>
    <message>
        <source>USBを初期化できません。<byte value="xd"/>
接続を確認しOKをクリックしてください。</source>
        <translation>Cannot initialise USB.<byte value="xd"/>
Check the connection and click OK.</translation>
    </message>
    <message>
        <source>オフセット校正の実行中は、アダプタ・テストパネルを開けません。</source>
        <translation>The adapter test panel cannot be opened while the offset calibration runs.</translation>
    </message>
    <message>
        <source>アラーム...</source>
        <translation>Alarms...</translation>
    </message>
    <message>
        <source>残量計</source>
        <translation>Fuel Gauge</translation>
    </message>
    <message>
        <source>残量計の設定...</source>
        <translation>Fuel Gauge Settings...</translation>
    </message>
    <message>
        <source>アダプタのポート %1 は %2 が使っています。<byte value="xd"/>
そのプログラムを終えてから、もう一度起動してください。</source>
        <translation>Adapter port %1 is in use by %2.<byte value="xd"/>
Close that program, then start again.</translation>
    </message>
    <message>
        <source>MQTT 発行...</source>
        <translation>MQTT publishing...</translation>
    </message>
    <message>
        <source>測定するデバイスが選ばれていないため、MQTT に発行しません。デバイスを選んでから「ファイル」→「MQTT 発行...」で始めてください。</source>
        <translation>No device is chosen for measuring, so nothing is published to MQTT. Choose a device, then start it with File → MQTT publishing...</translation>
    </message>
    <message>
        <source>記録を比較...</source>
        <translation>Compare Recordings...</translation>
    </message>
</context>
<context>
    <name>frmMqtt</name>
    <message>
        <source>MQTT 発行</source>
        <translation>MQTT Publishing</translation>
    </message>
    <message>
        <source>測定値と出来事を MQTT ブローカーに発行する</source>
        <translation>Publish the measurements and events to an MQTT broker</translation>
    </message>
    <message>
        <source>ブローカー</source>
        <translation>Broker</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>mqtt://ホスト[:ポート] または mqtts://ホスト[:ポート]</source>
        <translation>mqtt://host[:port] or mqtts://host[:port]</translation>
    </message>
    <message>
        <source>トピックの接頭辞</source>
        <translation>Topic prefix</translation>
    </message>
    <message>
        <source>利用者名</source>
        <translation>User</translation>
    </message>
    <message>
        <source>送信の上限（回/秒）</source>
        <translation>Rate at most (per second)</translation>
    </message>
    <message>
        <source>認証局の証明書</source>
        <translation>Certificate authority</translation>
    </message>
    <message>
        <source>mqtts:// のみ。空ならシステムの証明書</source>
        <translation>mqtts:// only; empty for the system&apos;s certificates</translation>
    </message>
    <message>
        <source>参照...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>パスワード</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>使わない</source>
        <translation>None</translation>
    </message>
    <message>
        <source>デスクトップの秘密の保管庫に保存する</source>
        <translation>Keep it in the desktop&apos;s secret store</translation>
    </message>
    <message>
        <source>ファイルの 1 行目から読む</source>
        <translation>Read it from the first line of a file</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>保存済み（変えるときだけ入力してください）</source>
        <translation>Kept (type only to change it)</translation>
    </message>
    <message>
        <source>デスクトップの秘密の保管庫が応答しません（%1）。パスワードは設定に保存しません。パスワードを 1 行目に書いたファイル（持ち主だけが読めるもの）を選んでください。</source>
        <translation>The desktop&apos;s secret store does not answer (%1). The password is never kept in the settings: choose a file holding it on its first line (readable by its owner only).</translation>
    </message>
    <message>
        <source>秘密の保管庫に保存するパスワードを入力してください。</source>
        <translation>Enter the password to keep in the secret store.</translation>
    </message>
    <message>
        <source>パスワードを秘密の保管庫に保存できません（%1）。パスワードはどこにも保存していません。パスワード・ファイルを選んでください。</source>
        <translation>Cannot keep the password in the secret store (%1). The password was not kept anywhere. Choose a password file.</translation>
    </message>
    <message>
        <source>パスワード・ファイルを選ぶ</source>
        <translation>Choose the password file</translation>
    </message>
    <message>
        <source>すべてのファイル (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>認証局の証明書を選ぶ</source>
        <translation>Choose the certificate authority</translation>
    </message>
    <message>
        <source>証明書 (*.pem *.crt);;すべてのファイル (*)</source>
        <translation>Certificates (*.pem *.crt);;All files (*)</translation>
    </message>
</context>
<context>
    <name>frmSpecialFeatureRegister</name>
    <message>
        <source>特別機能レジスタ</source>
        <translation>Special Feature Register</translation>
    </message>
    <message>
        <source>PORビットは：</source>
        <translation>POR bit:</translation>
    </message>
    <message>
        <source>POR</source>
        <translation>POR</translation>
    </message>
    <message>
        <source>Bit 7</source>
        <translation>Bit 7</translation>
    </message>
    <message>
        <source>PIOは：</source>
        <translation>PIO:</translation>
    </message>
    <message>
        <source>PIO</source>
        <translation>PIO</translation>
    </message>
    <message>
        <source>Bit 6</source>
        <translation>Bit 6</translation>
    </message>
    <message>
        <source>読みとり</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>書き込み</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>完了</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>frmSplash</name>
    <message>
        <source>ペルグリン KR-7400</source>
        <translation>Pelgrin KR-7400</translation>
    </message>
    <message>
        <source>KR-7400</source>
        <translation>KR-7400</translation>
    </message>
    <message>
        <source>ペルグリン</source>
        <translation>Pelgrin</translation>
    </message>
    <message>
        <source>ソルベ版</source>
        <translation>Solbe Edition</translation>
    </message>
    <message>
        <source>[二次電池の状態監視機能付きの急速充放電]            1.2V及び3.0V</source>
        <translation>[Fast charge and discharge with battery monitoring]            1.2 V and 3.0 V</translation>
    </message>
    <message>
        <source>[一次・二次電池のチェック]&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000; 1.2V、1.5V、 3.0V、 8.4V及び9.0V</source>
        <translation>[Primary and rechargeable battery check]            1.2 V, 1.5 V, 3.0 V, 8.4 V and 9.0 V</translation>
    </message>
    <message>
        <source>シリアルポートの初期化中．．．お待ちください．．．</source>
        <translation>Initialising the serial port... please wait...</translation>
    </message>
    <message>
        <source>Version XXX</source>
        <translation>Version XXX</translation>
    </message>
    <message>
        <source>Copyright © Pelgrin developers</source>
        <translation>Copyright © Pelgrin developers</translation>
    </message>
    <message>
        <source>無断複製・転載を禁じます。</source>
        <translation>All rights reserved.</translation>
    </message>
</context>
<context>
    <name>frmStatusRegister</name>
    <message>
        <source>ステータス・レジスタ</source>
        <translation>Status Register</translation>
    </message>
    <message>
        <source>スリープ・モードは：</source>
        <translation>Sleep mode:</translation>
    </message>
    <message>
        <source>PMOD</source>
        <translation>PMOD</translation>
    </message>
    <message>
        <source>Bit 5</source>
        <translation>Bit 5</translation>
    </message>
    <message>
        <source>リード・ネット・アドレスのオプコードの設定：</source>
        <translation>Read net address opcode:</translation>
    </message>
    <message>
        <source>RNAOP</source>
        <translation>RNAOP</translation>
    </message>
    <message>
        <source>Bit 4</source>
        <translation>Bit 4</translation>
    </message>
    <message>
        <source>電圧低下イネーブル：</source>
        <translation>Undervoltage enable:</translation>
    </message>
    <message>
        <source>UVEN</source>
        <translation>UVEN</translation>
    </message>
    <message>
        <source>Bit 3</source>
        <translation>Bit 3</translation>
    </message>
    <message>
        <source>読み取り・アドレス 01h</source>
        <translation>Read address 01h</translation>
    </message>
    <message>
        <source>書き込みとコピー・アドレス 31h</source>
        <translation>Write and copy address 31h</translation>
    </message>
    <message>
        <source>呼び出しと読み取りアドレス 31h</source>
        <translation>Recall and read address 31h</translation>
    </message>
    <message>
        <source>完了</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>frmUpdateACR</name>
    <message>
        <source>積算電流レジスタの設定</source>
        <translation>Set Accumulated Current Register</translation>
    </message>
    <message>
        <source>新しい積算容量値</source>
        <translation>New accumulated charge</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>mAhrs</source>
        <translation>mAhrs</translation>
    </message>
    <message>
        <source>定格電池容量</source>
        <translation>Rated capacity</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取り消し</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
