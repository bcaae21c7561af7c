// Code page 437 as the page shows it: the character of each byte. The control bytes show as
// the console's pictures for them, except the ones a terminal acts on (backspace, tab, line
// feed, carriage return), which stay controls; the byte 0 is a blank.
const lowHalfPictures =
  ' ☺☻♥♦♣♠•\b\t\n♂♀\r♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼';
const upperHalf =
  'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐' +
  '└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0';

const characters = [];
for (let byte = 0; byte < 256; byte++) {
  characters.push(
    byte < 32 ? lowHalfPictures[byte] : byte < 128 ? String.fromCharCode(byte) : upperHalf[byte - 128],
  );
}
characters[127] = '⌂';

export function decodeCodePage437(bytes) {
  let text = '';
  for (const byte of bytes) {
    text += characters[byte];
  }
  return text;
}
