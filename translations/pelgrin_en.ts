<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AdapterLibrary</name>
    <message>
        <source>システムのライブラリ検索パス</source>
        <translation>the system&apos;s library search path</translation>
    </message>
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
    <name>DataLog</name>
    <message>
        <source>テキスト ファイル (*.txt);;すべてのファイル (*)</source>
        <translation>Text files (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Shift_JIS の文字変換が使えません。</source>
        <translation>The Shift_JIS text conversion is not available.</translation>
    </message>
    <message>
        <source>フォルダ「%1」を作成できません。</source>
        <translation>Cannot create the folder &quot;%1&quot;.</translation>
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
    <message>
        <source>ディスクへの書き出しに失敗しました。</source>
        <translation>Writing to the disk failed.</translation>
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
        <source>読めない行が %1 行あったため読み飛ばしました: %2</source>
        <translation>Skipped %1 unreadable lines: %2</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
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
        <source>%1日後 %2</source>
        <translation>+%1 d %2</translation>
    </message>
    <message>
        <source>%1日 %2</source>
        <translation>%1 d %2</translation>
    </message>
    <message>
        <source>%1 ～ %2 (%3 個)</source>
        <translation>%1 to %2 (%3 files)</translation>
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
        <source>記録ファイル (*.txt);;すべてのファイル (*)</source>
        <translation>Log files (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>「%1」に続く記録ファイルが %2 個あります (%3)。
一つの記録として続けて読み込みますか?</source>
        <translation>%2 more log files follow &quot;%1&quot; (%3).
Read them as one recording?</translation>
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
        <source>表示範囲 %1 ～ %2 (%3 点): %4</source>
        <translation>Shown %1 to %2 (%3 points): %4</translation>
    </message>
    <message>
        <source>サンプルなし</source>
        <translation>no samples</translation>
    </message>
    <message>
        <source>&#x3000;</source>
        <translation>   </translation>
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
        <source>選択されたデバイスの位置 %1 は、見つかったデバイスの一覧にありません。</source>
        <translation>The selected device position %1 is not in the list of found devices.</translation>
    </message>
    <message>
        <source>選択デバイス</source>
        <translation>Selected device</translation>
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
