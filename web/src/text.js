// The page's own texts in the terminal: wrapped at blanks to the terminal's width, so that no
// word is broken across rows.

// The rows of a paragraph at most `width` wide; rows after the first start with `indent`
// blanks. A word longer than a row stands alone on its row.
export function wrapWords(text, width, indent = 0) {
  const rows = [];
  let row = '';
  for (const word of text.split(' ').filter((part) => part !== '')) {
    const lead = rows.length === 0 ? '' : ' '.repeat(indent);
    if (row === '') {
      row = lead + word;
    } else if (row.length + 1 + word.length <= width) {
      row += ` ${word}`;
    } else {
      rows.push(row);
      row = ' '.repeat(indent) + word;
    }
  }
  if (row !== '' || rows.length === 0) {
    rows.push(row);
  }
  return rows;
}
