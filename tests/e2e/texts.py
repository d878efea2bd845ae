"""What the game shows, as the code page 936 (GBK) bytes that the probe reads back, and the
numbers by which its controls are addressed."""

CAPTION_PREFIX = b"Varobel by Quendal"
CAPTION = CAPTION_PREFIX + b"  \xD4\xC6\xC8\xB8\xD0\xC5\xA3\xBA70315428"  # 云雀信：70315428

# Child-window identifiers, in creation order.
GUESS_BUTTON = 100
EDIT_BOX = 110
NEXT_BUTTON = 120
LABEL = 130

GUESS_TEXT = b"\xB2\xC2\xCA\xFD"  # 猜数
NEXT_TEXT = b"\xBC\xCC\xD0\xF8\xB2\xC2\xCF\xC2\xD2\xBB\xB8\xF6"  # 继续猜下一个
LABEL_TEXT = (b"\xC7\xEB\xCA\xE4\xC8\xEB\xD2\xBB\xB8\xF6\x30\x2D\x31\x30\x30"
              b"\xD6\xAE\xBC\xE4\xB5\xC4\xCA\xFD")  # 请输入一个0-100之间的数

HINT = b"\xCC\xE1\xCA\xBE"  # 提示
OUT_OF_RANGE = (b"\xC7\xEB\xCA\xE4\xC8\xEB\x30\xB5\xBD\x31\x30\x30"
                b"\xD6\xAE\xBC\xE4\xB5\xC4\xCA\xFD")  # 请输入0到100之间的数
CORRECT = (b"\xCD\xDB\xC8\xFB\xA3\xAC\xC4\xE3\xCC\xAB\xC0\xF7"
           b"\xBA\xA6\xC1\xCB\xA3\xA1")  # 哇塞，你太厉害了！
TOO_SMALL = (b"\xC4\xE3\xCA\xE4\xC8\xEB\xB5\xC4\xCA\xFD\xD0\xA1"
             b"\xC1\xCB\xA3\xAC\xBC\xD3\xD3\xCD\xC5\xB6\xA3\xA1")  # 你输入的数小了，加油哦！
TOO_LARGE = (b"\xC4\xE3\xCA\xE4\xC8\xEB\xB5\xC4\xCA\xFD\xB4\xF3"
             b"\xC1\xCB\xA3\xAC\xBC\xD3\xD3\xCD\xC5\xB6\xA3\xA1")  # 你输入的数大了，加油哦！

VERDICT_NAMES = {OUT_OF_RANGE: "out of range", CORRECT: "correct", TOO_SMALL: "too small",
                 TOO_LARGE: "too large"}

FULL_WIDTH_42 = b"\xA3\xB4\xA3\xB2"  # ４２
FULL_WIDTH_41 = b"\xA3\xB4\xA3\xB1"  # ４１

# The secrets drawn from start: the first, then one per click on the next-number button.
SECRETS = [41, 85, 72, 38, 80]


def verdict_for(guess: int, secret: int) -> bytes:
    if guess < 0 or guess > 100:
        return OUT_OF_RANGE
    if guess == secret:
        return CORRECT
    return TOO_SMALL if guess < secret else TOO_LARGE


def describe(message: bytes) -> str:
    return VERDICT_NAMES.get(message, repr(message))

# What a Chinese input method types in its full-width mode for the keys 4 1, - 5 and 1 2 -.
FULL_WIDTH_MINUS_5 = b"\xA3\xAD\xA3\xB5"  # －５
FULL_WIDTH_12_MINUS = b"\xA3\xB1\xA3\xB2\xA3\xAD"  # １２－
FULL_WIDTH_41_MINUS_5 = FULL_WIDTH_41 + FULL_WIDTH_MINUS_5  # ４１－５

# Wine's own notepad, as another program that takes what the input method types.
NOTEPAD_CAPTION = b"(\xCE\xB4\xC3\xFC\xC3\xFB) - \xBC\xC7\xCA\xC2\xB1\xBE"  # (未命名) - 记事本
