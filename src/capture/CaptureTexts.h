/*
 * Holds the wording of the recording feature as compile-time pairs, English first and Indonesian
 * second. Names in braces are filled in where a text is used, as LiveRecording does with {folder}
 * and {log}, so a placeholder must be spelled the same in both languages and in the calling code.
 * The reasons near the end are fragments meant to sit inside {reason} of another text. The array
 * at the end gathers the texts and has to follow them, since it is built from their values.
 */
#pragma once

#include "app/Tr.h"

#include <array>

namespace CaptureTexts {

// The toolbar.
inline constexpr Tr record{"Record", "Rekam"};
inline constexpr Tr recordTip{"Record a camera or a stream while you tag",
                              "Rekam kamera atau stream sambil melakukan tag"};
inline constexpr Tr stopRecording{"Stop recording", "Hentikan rekaman"};
inline constexpr Tr stopRecordingTip{
    "Finish the recording into an MP4 that stays the match's video",
    "Selesaikan rekaman menjadi MP4 yang tetap menjadi video pertandingan"};

// The dialog.
inline constexpr Tr dialogTitle{"Record", "Rekam"};
inline constexpr Tr fromDevice{"Camera or capture card", "Kamera atau capture card"};
inline constexpr Tr fromAddress{"Network stream", "Stream jaringan"};
// listCaptureDevices gives the same empty list when ffmpeg cannot be run, so an empty list alone
// does not prove that no camera is attached.
inline constexpr Tr noDevice{"No camera found", "Tidak ada kamera"};
inline constexpr Tr pictureSize{"Picture size", "Ukuran gambar"};
inline constexpr Tr frameRate{"Frame rate", "Frame rate"};
// Corresponds to an empty pictureSize or frameRate in CaptureSource, for which inputArguments()
// leaves out -video_size or -framerate.
inline constexpr Tr deviceChoice{"Device's choice", "Pilihan perangkat"};
// Shorter than what captureAddress accepts, which also takes rtsps, rtmps and rtp. A scheme
// removed there must go from this hint and from notAnAddress too.
inline constexpr Tr addressHint{"rtsp://, rtmp://, srt://, udp:// or http(s)://",
                                "rtsp://, rtmp://, srt://, udp:// atau http(s)://"};
inline constexpr Tr folder{"Folder", "Folder"};
inline constexpr Tr browse{"Browse…", "Pilih…"};
inline constexpr Tr start{"Start recording", "Mulai rekam"};
inline constexpr Tr cancel{"Cancel", "Batal"};
inline constexpr Tr notAnAddress{"Not a stream address: use rtsp://, rtmp://, srt://, udp:// or "
                                 "http(s):// with a host",
                                 "Bukan alamat stream: gunakan rtsp://, rtmp://, srt://, udp:// "
                                 "atau http(s):// dengan host"};
inline constexpr Tr replacesVideo{"The recording becomes this match's video in place of {file}.",
                                  "Rekaman menjadi video pertandingan ini menggantikan {file}."};

// While it runs.
inline constexpr Tr starting{"Waiting for pictures from the source…",
                             "Menunggu gambar dari sumber…"};
inline constexpr Tr recording{"Recording into {file}", "Merekam ke {file}"};
// The 2 s is fixed wording, not a placeholder; it has to agree with kRetryEvery, the pause
// LiveRecording::record makes between tries.
inline constexpr Tr reconnecting{"Reconnecting… the source sent nothing; trying again every 2 s",
                                 "Menyambung ulang… sumber tidak mengirim apa pun; mencoba lagi "
                                 "setiap 2 dtk"};
// For an address, LiveRecording counts the gap from kSilentSeconds before the drop was noticed:
// noticed at 60 s and growing again at 67 s, it is 67 - 57 = 10 s.
inline constexpr Tr reconnected{"The source is back after {seconds} s; the gap stays in the "
                                "recording",
                                "Sumber kembali setelah {seconds} dtk; jeda tetap ada di rekaman"};
// LiveRecording signals low space once per recording, with the amount in bytes.
inline constexpr Tr lowSpace{"Only {space} free for the recording",
                             "Hanya {space} tersisa untuk rekaman"};
// That it plays rests on watch() calling finish() rather than stop() while there is still room to
// write the file's end.
inline constexpr Tr stoppedForSpace{"The recording stopped: the disk is nearly full. What was "
                                    "recorded plays.",
                                    "Rekaman berhenti: disk hampir penuh. Yang sudah terekam "
                                    "tetap bisa diputar."};
inline constexpr Tr finishing{"Finishing the recording…", "Menyelesaikan rekaman…"};
inline constexpr Tr finished{"Recording saved as {file}", "Rekaman disimpan sebagai {file}"};
// stop() reports success here too: finishLeftOver hands back the .ts path instead of an .mp4 one,
// and that path is what sets this case apart from finished.
inline constexpr Tr keptForItsMatch{"Recording stopped and kept as {file}: another video is open "
                                    "now. It becomes an MP4 when its match is opened again.",
                                    "Rekaman dihentikan dan disimpan sebagai {file}: video lain "
                                    "sedang dibuka. Rekaman dijadikan MP4 saat pertandingannya "
                                    "dibuka lagi."};
inline constexpr Tr failed{"Recording failed: {reason}", "Rekaman gagal: {reason}"};
// The full stop after {reason} is part of this text, so the reasons carry none of their own.
inline constexpr Tr notFinished{"The recording could not be finished: {reason}. It stays the "
                                "video and plays as it is.",
                                "Rekaman tidak dapat diselesaikan: {reason}. Rekaman tetap "
                                "menjadi video dan bisa diputar apa adanya."};

// A recording cut short by a crash, at the next start.
inline constexpr Tr leftTitle{"Unfinished recording", "Rekaman belum selesai"};
// A leftover is known by its file name alone, through LiveRecording::isLeftOver; renaming the file
// hides it from that check.
inline constexpr Tr leftText{"Kavrin closed while recording {file}. The recording plays as it "
                             "is; finish it into an MP4 now?",
                             "Kavrin tertutup saat merekam {file}. Rekaman bisa diputar apa "
                             "adanya; selesaikan menjadi MP4 sekarang?"};
inline constexpr Tr finishNow{"Finish", "Selesaikan"};
inline constexpr Tr later{"Later", "Nanti"};

// Another match asked for while recording.
inline constexpr Tr stopBeforeLeaving{"Stop the recording first: it is this match's video.",
                                      "Hentikan rekaman dulu: rekaman itu video pertandingan "
                                      "ini."};

// Reasons, placed into {reason}.
inline constexpr Tr alreadyRecording{"a recording is already running; stop it first",
                                     "rekaman lain sedang berjalan; hentikan dulu"};
inline constexpr Tr folderNotMade{"the folder {folder} could not be made",
                                  "folder {folder} tidak dapat dibuat"};
// The 15 s repeats kFirstPictures in LiveRecording.cpp and must change with it. Pictures are
// judged by file size, so a source that wrote less than 64 KiB in that time also ends here.
inline constexpr Tr noPictures{"no pictures came from the source in 15 s",
                               "tidak ada gambar dari sumber dalam 15 dtk"};
inline constexpr Tr notShown{"the recording could not be shown", "rekaman tidak dapat ditampilkan"};
inline constexpr Tr closedMeanwhile{"the match was closed meanwhile",
                                    "pertandingan ditutup sementara itu"};
// Also the answer when stop() is called after a failed start whose file was removed, or a second
// time after a successful finish.
inline constexpr Tr nothingRecorded{"nothing was recorded", "tidak ada yang terekam"};
// The growing file is deleted only after the swap to the MP4 succeeds, so in this case it is still
// there.
inline constexpr Tr notOpened{"the finished recording could not be opened",
                              "rekaman yang selesai tidak dapat dibuka"};
inline constexpr Tr ffmpegSaid{"ffmpeg said: {log}", "ffmpeg mengatakan: {log}"};

// The length is deduced from the list, so a new text left out of it compiles without complaint and
// is simply missed by code that walks the array.
inline constexpr std::array kAll{
    record,       recordTip,        stopRecording,   stopRecordingTip, dialogTitle,
    fromDevice,   fromAddress,      noDevice,        pictureSize,      frameRate,
    deviceChoice, addressHint,      folder,          browse,           start,
    cancel,       notAnAddress,     replacesVideo,   starting,         recording,
    reconnecting, reconnected,      lowSpace,        stoppedForSpace,  finishing,
    finished,     keptForItsMatch,  failed,          notFinished,      leftTitle,
    leftText,     finishNow,        later,           alreadyRecording, folderNotMade,
    noPictures,   notShown,         closedMeanwhile, nothingRecorded,  notOpened,
    ffmpegSaid,   stopBeforeLeaving};

} // namespace CaptureTexts
