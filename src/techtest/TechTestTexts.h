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
inline constexpr Tr clipExportDescription{
    "A cut clip lands in the 8-12MB band, not 40MB.",
    "Klip hasil potong berada di kisaran 8-12MB, bukan 40MB."};

inline constexpr Tr matchFile{"Match file", "File pertandingan"};
inline constexpr Tr noFile{"No file selected", "Belum ada file dipilih"};
inline constexpr Tr browse{"Browse", "Telusuri"};
inline constexpr Tr runBenchmark{"Run benchmark", "Jalankan benchmark"};
inline constexpr Tr running{"Running...", "Berjalan..."};
inline constexpr Tr reverse{"J  reverse", "J  mundur"};
inline constexpr Tr stop{"K  stop", "K  berhenti"};
inline constexpr Tr faster{"L  faster", "L  lebih cepat"};
inline constexpr Tr frameBack{"< frame", "< frame"};
inline constexpr Tr frameForward{"frame >", "frame >"};
inline constexpr Tr measurements{"Measurements", "Pengukuran"};
inline constexpr Tr landingError{"Landing error", "Selisih pendaratan"};
inline constexpr Tr oneFrame{"1 frame = {f}ms", "1 frame = {f}ms"};
inline constexpr Tr latencyP50{"Seek latency p50", "Latensi seek p50"};
inline constexpr Tr latencyP95{"Seek latency p95", "Latensi seek p95"};
inline constexpr Tr hrSeek{"hr-seek", "hr-seek"};
inline constexpr Tr on{"on", "on"};
inline constexpr Tr off{"off", "off"};
inline constexpr Tr samples{"{n} samples", "{n} sampel"};
inline constexpr Tr libmpvLog{"libmpv log", "Log libmpv"};
inline constexpr Tr noOutput{"No output yet", "Belum ada keluaran"};
inline constexpr Tr technicalTests{"Technical tests", "Uji teknis"};
inline constexpr Tr taggingPage{"Tagging", "Tagging"};

inline constexpr std::array kAll{playbackTitle,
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
                                 technicalTests,
                                 taggingPage};

} // namespace TechTestTexts
