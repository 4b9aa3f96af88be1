#pragma once
// The system's own texts, stored as the Shift-JIS bytes the engine shows.

namespace kovra::texts {

// "設定ファイルの読み込みに失敗しました。": the game definition could not be read.
inline constexpr char kConfigLoadFailed[] = "\x90\xDD\x92\xE8\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x82\xC9\x8E\xB8\x94\x73\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42";
// "ゲームを終了しますか？": asked when the player closes the window.
inline constexpr char kQuitQuestion[] = "\x83\x51\x81\x5B\x83\x80\x82\xF0\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48";

}  // namespace kovra::texts
