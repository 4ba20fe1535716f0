/*
 * Holds the wording of the three test pages as constants, each pairing an English text with its
 * Indonesian one, and gathers them in one array for code that has to go through them all. Words in
 * braces are placeholders to be filled in by name when the text is shown. A new text has to be
 * declared and also added to the array by hand, since nothing links the two.
 */
#pragma once

#include "app/Tr.h"

#include <array>

// Texts of the technical test pages.
namespace TechTestTexts {

inline constexpr Tr playbackTitle{"Playback test", "Uji putar video"};
inline constexpr Tr playbackDescription{
    "Exact seeks land within one frame; J/K/L shuttle stays responsive.",
    "Seek presisi mendarat dalam satu frame; shuttle J/K/L tetap responsif."};
inline constexpr Tr twoCameraTitle{"Two-camera test", "Uji dua kamera"};
inline constexpr Tr twoCameraDescription{
    "Two players stay locked to one master clock, each with its own offset.",
    "Dua pemutar terkunci pada satu master clock, masing-masing dengan offset sendiri."};
inline constexpr Tr clipExportTitle{"Clip export test", "Uji ekspor klip"};
// The sizes are plain words in both languages and follow no constant, so they need editing by hand
// if the expected band changes.
inline constexpr Tr clipExportDescription{
    "A cut clip lands in the 8-12MB band, not 40MB.",
    "Klip hasil potong berada di kisaran 8-12MB, bukan 40MB."};

// From here to noOutput come the file picker, the playback controls and the measurement labels.
inline constexpr Tr matchFile{"Match file", "File pertandingan"};
inline constexpr Tr noFile{"No file selected", "Belum ada file dipilih"};
inline constexpr Tr browse{"Browse", "Telusuri"};
inline constexpr Tr runBenchmark{"Run benchmark", "Jalankan benchmark"};
inline constexpr Tr running{"Running...", "Berjalan..."};
// The leading letter is the shuttle key and stays the same in both languages; only the word after
// it is translated.
inline constexpr Tr reverse{"J  reverse", "J  mundur"};
inline constexpr Tr stop{"K  stop", "K  berhenti"};
inline constexpr Tr faster{"L  faster", "L  lebih cepat"};
inline constexpr Tr frameBack{"< frame", "< frame"};
inline constexpr Tr frameForward{"frame >", "frame >"};
inline constexpr Tr measurements{"Measurements", "Pengukuran"};
inline constexpr Tr landingError{"Landing error", "Selisih pendaratan"};
// {f} must be spelled alike in both languages, or one of them would show the raw braces.
inline constexpr Tr oneFrame{"1 frame = {f}ms", "1 frame = {f}ms"};
inline constexpr Tr latencyP50{"Seek latency p50", "Latensi seek p50"};
inline constexpr Tr latencyP95{"Seek latency p95", "Latensi seek p95"};
inline constexpr Tr hrSeek{"hr-seek", "hr-seek"};
inline constexpr Tr on{"on", "on"};
inline constexpr Tr off{"off", "off"};
inline constexpr Tr samples{"{n} samples", "{n} sampel"};
inline constexpr Tr libmpvLog{"libmpv log", "Log libmpv"};
inline constexpr Tr noOutput{"No output yet", "Belum ada keluaran"};

// The two-camera texts run from here to syncLog.
inline constexpr Tr cameraA{"Camera A", "Kamera A"};
inline constexpr Tr cameraB{"Camera B", "Kamera B"};
inline constexpr Tr cameraAMaster{"Camera A (master)", "Kamera A (master)"};
inline constexpr Tr cameraBSlave{"Camera B (slave)", "Kamera B (slave)"};
// The unit is in the label because the field is read as whole milliseconds, while the cut fields
// further down are labelled in seconds.
inline constexpr Tr offsetMs{"offset ms", "offset ms"};
inline constexpr Tr playBoth{"Play both", "Putar keduanya"};
inline constexpr Tr pauseBoth{"Pause both", "Jeda keduanya"};
inline constexpr Tr match0{"Match 00:00", "Pertandingan 00:00"};
inline constexpr Tr match5{"Match 05:00", "Pertandingan 05:00"};
inline constexpr Tr match20{"Match 20:00", "Pertandingan 20:00"};
inline constexpr Tr liveDrift{"Live drift", "Drift langsung"};
inline constexpr Tr peakDrift{"Peak drift", "Drift puncak"};
// The 80 is written out without a placeholder, so changing the tolerance in code leaves this text
// as it was.
inline constexpr Tr tolerance{"tolerance 80ms", "toleransi 80ms"};
inline constexpr Tr corrections{"Corrections", "Koreksi"};
inline constexpr Tr masterClock{"Master clock", "Master clock"};
inline constexpr Tr locked{"locked", "locked"};
inline constexpr Tr idle{"idle", "idle"};
inline constexpr Tr syncLog{"Sync log", "Log sinkronisasi"};

// From here on the texts belong to the clip export test.
inline constexpr Tr ffmpegNotFound{"ffmpeg not found on PATH", "ffmpeg tidak ditemukan di PATH"};
inline constexpr Tr cut{"Cut", "Potong"};
inline constexpr Tr startSeconds{"Start (s)", "Mulai (dtk)"};
inline constexpr Tr lengthSeconds{"Length (s)", "Durasi (dtk)"};
inline constexpr Tr crf{"CRF", "CRF"};
// Re-encoding can begin a clip at any frame, whereas a stream copy has to begin at a key frame;
// the two labels tell the user which cut to expect.
inline constexpr Tr exportExact{"Export (re-encode, exact cut)",
                                "Ekspor (re-encode, potongan presisi)"};
inline constexpr Tr encoding{"Encoding...", "Meng-encode..."};
inline constexpr Tr exportCopy{"Export (stream copy, keyframe cut)",
                               "Ekspor (stream copy, potongan keyframe)"};
inline constexpr Tr results{"Results", "Hasil"};
inline constexpr Tr noExports{"No exports yet.", "Belum ada ekspor."};
inline constexpr Tr ffmpegLog{"ffmpeg log", "Log ffmpeg"};

// The element type and the size are deduced from the list, so an added text needs no count
// changed. The order differs from that of the declarations, so look texts up by name, not by
// index.
inline constexpr std::array kAll{
    cameraA,
    cameraB,
    cameraAMaster,
    cameraBSlave,
    offsetMs,
    playBoth,
    pauseBoth,
    match0,
    match5,
    match20,
    liveDrift,
    peakDrift,
    tolerance,
    corrections,
    masterClock,
    locked,
    idle,
    syncLog,
    ffmpegNotFound,
    cut,
    startSeconds,
    lengthSeconds,
    crf,
    exportExact,
    encoding,
    exportCopy,
    results,
    noExports,
    ffmpegLog,
    playbackTitle,
    playbackDescription,
    twoCameraTitle,
    twoCameraDescription,
    clipExportTitle,
    clipExportDescription,
    matchFile,
    noFile,
    browse,
    runBenchmark,
    running,
    reverse,
    stop,
    faster,
    frameBack,
    frameForward,
    measurements,
    landingError,
    oneFrame,
    latencyP50,
    latencyP95,
    hrSeek,
    on,
    off,
    samples,
    libmpvLog,
    noOutput,
};

} // namespace TechTestTexts
