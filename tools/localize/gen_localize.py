#!/usr/bin/python3
"""Writes the four language files under assets/Localize/ from the tables below.

Columns: Japanese, English, Spanish, Indonesian, Chinese (simplified), Chinese
(traditional), Korean, French. The game's own texts go to Primary (Japanese and
English) and PrimaryMulti (all eight); the menu framework's shared captions go to
Secondary and SecondaryMulti. "\\n" in a text is a line break; "<%%Name>" is a
placeholder filled in by the caller.
"""
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Localize")
LANGS = ["Japanese", "English", "Spanish", "Indonesian", "ChineseSimplified", "ChineseTraditional",
         "Korean", "French"]

GAME = [
    ("AppTitle", "エンバーフォール", "Emberfall", "Emberfall", "Emberfall", "余烬坠落", "餘燼墜落", "엠버폴",
     "Emberfall"),
    ("Unit", "人", " rescued", " rescatados", " orang", "人", "人", "명", " sauvés"),
    ("QuitMenu", "ゲームを終了しますか？", "Quit the game?", "¿Quieres salir del juego?", "Keluar dari permainan?",
     "要退出游戏吗？", "要離開遊戲嗎？", "게임을 종료할까요?", "Quitter le jeu ?"),
    ("ResetRecord", "すべての記録と設定を消去しますか？\\n元に戻すことはできません。\\n消去後、ゲームを終了します。",
     "Erase all records and settings?\\nThis cannot be undone.\\nThe game will close afterwards.",
     "¿Borrar todos los récords y ajustes?\\nNo se puede deshacer.\\nDespués, el juego se cerrará.",
     "Hapus semua rekor dan pengaturan?\\nTindakan ini tidak bisa dibatalkan.\\nPermainan akan ditutup setelahnya.",
     "要清除所有记录和设置吗？\\n此操作无法撤销。\\n清除后游戏将会关闭。",
     "要清除所有紀錄和設定嗎？\\n此操作無法復原。\\n清除後遊戲將會關閉。",
     "모든 기록과 설정을 지울까요?\\n되돌릴 수 없습니다.\\n지운 뒤에는 게임이 종료됩니다.",
     "Effacer tous les records et réglages ?\\nCette action est irréversible.\\nLe jeu se fermera ensuite."),
    ("ConfirmGiveup", "このゲームをあきらめますか？\\nまだ助けを待っている人がいます！",
     "Give up this game?\\nThe survivors are still waiting for you!",
     "¿Abandonar esta partida?\\n¡Los supervivientes aún te esperan!",
     "Menyerah di permainan ini?\\nPara penyintas masih menunggumu!", "要放弃这局游戏吗？\\n幸存者还在等你！",
     "要放棄這局遊戲嗎？\\n倖存者還在等你！", "이번 게임을 포기할까요?\\n생존자들이 아직 기다리고 있어요!",
     "Abandonner cette partie ?\\nLes survivants vous attendent encore !"),
    ("ConfirmSuspend", "ゲームを中断してタイトルに戻りますか？\\n次回、続きから遊べます。",
     "Suspend this game and return to the title screen?\\nYou can pick it up later.",
     "¿Suspender la partida y volver a la pantalla de título?\\nPodrás continuarla más tarde.",
     "Jeda permainan dan kembali ke layar judul?\\nKamu bisa melanjutkannya nanti.",
     "要暂停游戏并返回标题画面吗？\\n下次可以接着玩。", "要暫停遊戲並返回標題畫面嗎？\\n下次可以接著玩。",
     "게임을 중단하고 타이틀로 돌아갈까요?\\n다음에 이어서 플레이할 수 있습니다.",
     "Suspendre la partie et revenir à l'écran titre ?\\nVous pourrez la reprendre plus tard."),
    ("ConfirmSuspendRemove", "中断中のゲームがあります。\\n新しく始めると中断データは消えます。よろしいですか？",
     "You have a suspended game.\\nStarting a new one will discard it. Continue?",
     "Tienes una partida suspendida.\\nSi empiezas una nueva, se perderá. ¿Continuar?",
     "Ada permainan yang dijeda.\\nMemulai yang baru akan menghapusnya. Lanjutkan?",
     "你有一局暂停中的游戏。\\n开始新游戏会将其删除。要继续吗？", "你有一局暫停中的遊戲。\\n開始新遊戲會將其刪除。要繼續嗎？",
     "중단한 게임이 있습니다.\\n새로 시작하면 중단 데이터가 사라집니다. 계속할까요?",
     "Une partie est suspendue.\\nEn commencer une nouvelle l'effacera. Continuer ?"),
    ("Unlock", "次のステージが解放されました！", "The next stage is now unlocked!",
     "¡Has desbloqueado la siguiente fase!", "Tahap berikutnya sudah terbuka!", "下一关已解锁！", "下一關已解鎖！",
     "다음 스테이지가 열렸습니다!", "Le niveau suivant est débloqué !"),
    ("TweetGameOver", "エンバーフォールのステージ<%%Stage>で<%%Score>点を獲得！ #Emberfall <%%Url>",
     "I scored <%%Score> points on stage <%%Stage> of Emberfall! #Emberfall <%%Url>",
     "¡He conseguido <%%Score> puntos en la fase <%%Stage> de Emberfall! #Emberfall <%%Url>",
     "Aku mencetak <%%Score> poin di tahap <%%Stage> Emberfall! #Emberfall <%%Url>",
     "我在《余烬坠落》第<%%Stage>关获得了<%%Score>分！#Emberfall <%%Url>",
     "我在《餘燼墜落》第<%%Stage>關獲得了<%%Score>分！#Emberfall <%%Url>",
     "엠버폴 스테이지 <%%Stage>에서 <%%Score>점을 달성했어요! #Emberfall <%%Url>",
     "J'ai marqué <%%Score> points au niveau <%%Stage> d'Emberfall ! #Emberfall <%%Url>"),
    ("ReviewFooter", "を楽しんでいただけていますか？よろしければレビューで応援してください。1分ほどで終わります。",
     "needs your help! If you enjoy it, please take a moment to rate it. It only takes a minute. Thank you for your support!",
     "necesita tu ayuda. Si te gusta, ¿podrías dedicar un momento a valorarlo? Solo te llevará un minuto. ¡Gracias por tu apoyo!",
     "butuh bantuanmu! Kalau kamu suka, luangkan waktu sebentar untuk memberi nilai. Cuma satu menit. Terima kasih atas dukunganmu!",
     "需要你的帮助！如果你喜欢这款游戏，能花一点时间给它评个分吗？只需一分钟。感谢你的支持！",
     "需要你的幫助！如果你喜歡這款遊戲，能花一點時間給它評個分嗎？只需一分鐘。感謝你的支持！",
     "— 재미있게 즐기고 계신가요? 잠시 시간을 내어 평가해 주시겠어요? 1분이면 충분해요. 응원해 주셔서 감사합니다!",
     "a besoin de vous ! Si le jeu vous plaît, prenez un instant pour le noter. Cela ne prend qu'une minute. Merci pour votre soutien !"),
    ("ReviewFooterPortrait", "を遊んでいただき\\nありがとうございます！\\nよろしければレビューで\\n応援していただけませんか？\\n1分ほどで終わります。",
     " needs your help!\\nIf you enjoy it,\\nplease take a moment to rate it.\\nIt only takes a minute.\\nThank you!",
     " necesita tu ayuda.\\nSi te gusta,\\n¿podrías valorarlo?\\nSolo te llevará un minuto.\\n¡Gracias!",
     " butuh bantuanmu!\\nKalau kamu suka,\\nberi nilai sebentar ya.\\nCuma satu menit.\\nTerima kasih!",
     "需要你的帮助！\\n如果你喜欢这款游戏，\\n请花一点时间评个分。\\n只需一分钟。\\n谢谢！",
     "需要你的幫助！\\n如果你喜歡這款遊戲，\\n請花一點時間評個分。\\n只需一分鐘。\\n謝謝！",
     " — 재미있게 즐기고 계신가요?\\n잠시 시간을 내어\\n평가해 주시겠어요?\\n1분이면 충분해요.\\n감사합니다!",
     " a besoin de vous !\\nSi le jeu vous plaît,\\nprenez un instant pour le noter.\\nCela ne prend qu'une minute.\\nMerci !"),
    ("ReviewFooterLandscape", "を遊んでいただきありがとうございます！\\nよろしければレビューで応援していただけませんか？\\n1分ほどで終わります。",
     " needs your help! If you enjoy it, please take a moment to rate it.\\nIt only takes a minute. Thank you!",
     " necesita tu ayuda. Si te gusta, ¿podrías valorarlo?\\nSolo te llevará un minuto. ¡Gracias!",
     " butuh bantuanmu! Kalau kamu suka, beri nilai sebentar ya.\\nCuma satu menit. Terima kasih!",
     "需要你的帮助！如果你喜欢这款游戏，请花一点时间评个分。\\n只需一分钟。谢谢！",
     "需要你的幫助！如果你喜歡這款遊戲，請花一點時間評個分。\\n只需一分鐘。謝謝！",
     " — 재미있게 즐기고 계신가요? 잠시 시간을 내어 평가해 주시겠어요?\\n1분이면 충분해요. 감사합니다!",
     " a besoin de vous ! Si le jeu vous plaît, prenez un instant pour le noter.\\nCela ne prend qu'une minute. Merci !"),
    ("ToastSoundOn", "効果音をオンにしました", "Sound effects on", "Efectos de sonido activados", "Efek suara aktif",
     "音效已开启", "音效已開啟", "효과음 켜짐", "Effets sonores activés"),
    ("ToastSoundOff", "効果音をオフにしました", "Sound effects off", "Efectos de sonido desactivados",
     "Efek suara mati", "音效已关闭", "音效已關閉", "효과음 꺼짐", "Effets sonores désactivés"),
    ("ToastMusicOn", "BGMをオンにしました", "Music on", "Música activada", "Musik aktif", "音乐已开启", "音樂已開啟",
     "배경음악 켜짐", "Musique activée"),
    ("ToastMusicOff", "BGMをオフにしました", "Music off", "Música desactivada", "Musik mati", "音乐已关闭",
     "音樂已關閉", "배경음악 꺼짐", "Musique désactivée"),
    ("ToastRotateOn", "画面の自動回転をオンにしました", "Screen rotation on", "Rotación de pantalla activada",
     "Rotasi layar aktif", "屏幕自动旋转已开启", "螢幕自動旋轉已開啟", "화면 자동 회전 켜짐",
     "Rotation de l'écran activée"),
    ("ToastRotateOff", "画面の自動回転をオフにしました", "Screen rotation off", "Rotación de pantalla desactivada",
     "Rotasi layar mati", "屏幕自动旋转已关闭", "螢幕自動旋轉已關閉", "화면 자동 회전 꺼짐",
     "Rotation de l'écran désactivée"),
    ("StageLabel", "ステージ <%%Stage>", "STAGE <%%Stage>", "FASE <%%Stage>", "TAHAP <%%Stage>", "第<%%Stage>关",
     "第<%%Stage>關", "스테이지 <%%Stage>", "NIVEAU <%%Stage>"),
    ("FinalStage", "最終ステージ", "FINAL STAGE", "FASE FINAL", "TAHAP AKHIR", "最终关", "最終關", "파이널 스테이지",
     "NIVEAU FINAL"),
    ("Point", "<%%Score> 点", "<%%Score> pt", "<%%Score> pts", "<%%Score> poin", "<%%Score> 分", "<%%Score> 分",
     "<%%Score>점", "<%%Score> pts"),
    ("SelectStage", "ステージを選んで、みんなを助け出そう！", "Pick a stage and bring everyone home!",
     "¡Elige una fase y rescata a todos!", "Pilih tahap dan selamatkan semua orang!", "选择关卡，把大家都救出来！",
     "選擇關卡，把大家都救出來！", "스테이지를 골라 모두를 구해 주세요!", "Choisissez un niveau et sauvez tout le monde !"),
    ("ConsoleEscape", "+<%%Points> /<%%Danger> x <%%Combo> 救出！", "+<%%Points> /<%%Danger> x <%%Combo> Escape!",
     "+<%%Points> /<%%Danger> x <%%Combo> ¡A salvo!", "+<%%Points> /<%%Danger> x <%%Combo> Selamat!",
     "+<%%Points> /<%%Danger> x <%%Combo> 获救！", "+<%%Points> /<%%Danger> x <%%Combo> 獲救！",
     "+<%%Points> /<%%Danger> x <%%Combo> 구출!", "+<%%Points> /<%%Danger> x <%%Combo> Sauvé !"),
    ("ToastScreenshotSaved", "スクリーンショットを保存しました", "Screenshot saved", "Captura de pantalla guardada",
     "Tangkapan layar disimpan", "截图已保存", "截圖已儲存", "스크린샷을 저장했습니다", "Capture d'écran enregistrée"),
    ("ToastShareCopied", "シェア用のテキストとリンクをコピーしました", "Text and link copied to the clipboard",
     "Texto y enlace copiados al portapapeles", "Teks dan tautan disalin ke papan klip", "文字和链接已复制到剪贴板",
     "文字和連結已複製到剪貼簿", "텍스트와 링크를 클립보드에 복사했습니다", "Texte et lien copiés dans le presse-papiers"),
] + [("Speedx%d" % (i + 1), "スピード ×%s" % s, "Speed x%s" % s, "Velocidad x%s" % s.replace(".", ","),
      "Kecepatan x%s" % s.replace(".", ","), "速度 ×%s" % s, "速度 ×%s" % s, "속도 ×%s" % s,
      "Vitesse x%s" % s.replace(".", ","))
     for i, s in enumerate(("1.0", "1.5", "2.0", "2.5", "3.0"))]

# Captions and labels of the menu framework's buttons and dialogs.
FRAMEWORK = [
    ("Yes", "はい", "Yes", "Sí", "Ya", "是", "是", "예", "Oui"),
    ("No", "いいえ", "No", "No", "Tidak", "否", "否", "아니요", "Non"),
    ("OK", "OK", "OK", "Aceptar", "OK", "确定", "確定", "확인", "OK"),
    ("CANCEL", "キャンセル", "Cancel", "Cancelar", "Batal", "取消", "取消", "취소", "Annuler"),
    ("Cancel", "キャンセル", "Cancel", "Cancelar", "Batal", "取消", "取消", "취소", "Annuler"),
    ("Back", "もどる", "Back", "Volver", "Kembali", "返回", "返回", "돌아가기", "Retour"),
    ("Forward", "つぎへ", "Next", "Siguiente", "Lanjut", "继续", "繼續", "다음", "Suivant"),
    ("Close", "閉じる", "Close", "Cerrar", "Tutup", "关闭", "關閉", "닫기", "Fermer"),
    ("Reset", "リセット", "Reset", "Reiniciar", "Atur ulang", "重置", "重設", "초기화", "Réinitialiser"),
    ("Help", "ヘルプ", "Help", "Ayuda", "Bantuan", "帮助", "說明", "도움말", "Aide"),
    ("HowToPlay", "遊び方", "How to Play", "Cómo jugar", "Cara Bermain", "玩法说明", "玩法說明", "플레이 방법",
     "Comment jouer"),
    ("PrivacyPolicy", "プライバシーポリシー", "Privacy Policy", "Política de privacidad", "Kebijakan Privasi",
     "隐私政策", "隱私權政策", "개인정보 처리방침", "Politique de confidentialité"),
    ("BrindleReview", "レビューする", "Rate", "Valorar", "Beri Nilai", "去评分", "去評分", "평가하기", "Noter"),
    ("ReviewLater", "あとで", "Later", "Más tarde", "Nanti", "以后再说", "以後再說", "나중에", "Plus tard"),
    ("ReviewRate", "レビューする", "Rate now", "Valorar ahora", "Beri nilai sekarang", "现在评分", "現在評分",
     "지금 평가", "Noter maintenant"),
    ("Review", "レビュー", "Review", "Valorar", "Ulasan", "评价", "評價", "리뷰", "Avis"),
    ("Share", "シェア", "Share", "Compartir", "Bagikan", "分享", "分享", "공유", "Partager"),
    ("Leaderboard", "ランキング", "Leaderboard", "Clasificación", "Papan Peringkat", "排行榜", "排行榜", "순위표",
     "Classement"),
    ("Achievements", "実績", "Achievements", "Logros", "Pencapaian", "成就", "成就", "업적", "Succès"),
    ("GiveUp", "あきらめる", "Give Up", "Abandonar", "Menyerah", "放弃", "放棄", "포기", "Abandonner"),
    ("Suspend", "中断する", "Suspend", "Suspender", "Jeda", "暂停", "暫停", "중단", "Suspendre"),
    ("Resume", "つづきから", "Resume", "Continuar", "Lanjutkan", "继续游戏", "繼續遊戲", "이어하기", "Reprendre"),
    ("Speed", "スピード", "Speed", "Velocidad", "Kecepatan", "速度", "速度", "속도", "Vitesse"),
    ("Stage", "ステージ", "Stage", "Fase", "Tahap", "关卡", "關卡", "스테이지", "Niveau"),
    ("Setting", "設定", "Settings", "Ajustes", "Pengaturan", "设置", "設定", "설정", "Réglages"),
    ("Sound", "効果音", "Sound", "Sonido", "Suara", "音效", "音效", "효과음", "Son"),
    ("Music", "BGM", "Music", "Música", "Musik", "音乐", "音樂", "배경음악", "Musique"),
    ("Rotate", "画面回転", "Rotation", "Rotación", "Rotasi", "屏幕旋转", "螢幕旋轉", "화면 회전", "Rotation"),
    ("Replay", "もう一度", "Play Again", "Jugar otra vez", "Main Lagi", "再玩一次", "再玩一次", "다시 하기", "Rejouer"),
    ("Locked", "ロック中！", "Locked!", "¡Bloqueado!", "Terkunci!", "未解锁！", "未解鎖！", "잠김!", "Verrouillé !"),
    ("Score", "スコア", "Score", "Puntuación", "Skor", "分数", "分數", "점수", "Score"),
    ("HighScore", "ハイスコア", "High Score", "Mejor puntuación", "Skor Tertinggi", "最高分", "最高分", "최고 점수",
     "Meilleur score"),
    ("Rescued", "救出", "Rescued", "Rescatados", "Diselamatkan", "救出", "救出", "구출", "Sauvés"),
    ("Danger", "危険度", "Danger", "Peligro", "Bahaya", "危险度", "危險度", "위험도", "Danger"),
    ("NoSuspend", "中断中のゲームはありません", "No suspended game", "No hay ninguna partida suspendida",
     "Tidak ada permainan yang dijeda", "没有暂停中的游戏", "沒有暫停中的遊戲", "중단한 게임이 없습니다",
     "Aucune partie suspendue"),
    ("BrindleCatalog", "ほかのゲーム", "More Games", "Más juegos", "Game Lainnya", "更多游戏", "更多遊戲", "다른 게임",
     "Autres jeux"),
    ("BrindleCatalogApp", "ほかのアプリ", "More Apps", "Más aplicaciones", "Aplikasi Lainnya", "更多应用", "更多應用程式",
     "다른 앱", "Autres applis"),
    ("Settings", "設定", "Settings", "Ajustes", "Pengaturan", "设置", "設定", "설정", "Réglages"),
    ("SoundVolume", "効果音の音量", "Sound volume", "Volumen de efectos", "Volume efek suara", "音效音量", "音效音量",
     "효과음 음량", "Volume des effets"),
    ("MusicVolume", "BGMの音量", "Music volume", "Volumen de la música", "Volume musik", "音乐音量", "音樂音量",
     "배경음악 음량", "Volume de la musique"),
    ("FullScreen", "フルスクリーン", "Full screen", "Pantalla completa", "Layar penuh", "全屏", "全螢幕", "전체 화면",
     "Plein écran"),
    ("ReduceMotion", "画面の動きを減らす", "Reduce motion", "Reducir movimiento", "Kurangi gerakan", "减少动态效果",
     "減少動態效果", "움직임 줄이기", "Réduire les animations"),
    ("Language", "言語", "Language", "Idioma", "Bahasa", "语言", "語言", "언어", "Langue"),
    ("LanguageSystem", "システムの設定", "System default", "Idioma del sistema", "Ikuti sistem", "跟随系统", "跟隨系統",
     "시스템 설정", "Langue du système"),
    ("On", "オン", "On", "Activado", "Aktif", "开", "開", "켜짐", "Activé"),
    ("Off", "オフ", "Off", "Desactivado", "Mati", "关", "關", "꺼짐", "Désactivé"),
] + [(key,) + (name,) * 8 for key, name in (
    # Each language is listed under its own name, the same in every column.
    ("LanguageJapanese", "日本語"), ("LanguageEnglish", "English"), ("LanguageSpanish", "Español"),
    ("LanguageIndonesian", "Bahasa Indonesia"), ("LanguageChineseSimplified", "简体中文"),
    ("LanguageChineseTraditional", "繁體中文"), ("LanguageKorean", "한국어"), ("LanguageFrench", "Français"))]


def write(name, rows, multi):
    path = os.path.join(OUT, name + ".txt")
    os.makedirs(OUT, exist_ok=True)
    lines = []
    if multi:
        lines.append("\t".join(["Key"] + LANGS))
    lines.append("// Generated by tools/localize/gen_localize.py; edit the tables there.")
    keys = set()
    for row in rows:
        key, texts = row[0], row[1:]
        assert key not in keys, key
        keys.add(key)
        assert len(texts) == 8 and all(t.strip() for t in texts), key
        assert not any("\t" in t or "\n" in t for t in texts), key
        lines.append("\t".join([key] + list(texts if multi else texts[:2])))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    write("Primary", GAME, False)
    write("PrimaryMulti", GAME, True)
    write("Secondary", FRAMEWORK, False)
    write("SecondaryMulti", FRAMEWORK, True)


if __name__ == "__main__":
    main()
