// Puts a text on the system clipboard from a click. The asynchronous
// clipboard is refused by some web views; a selected hidden field copied
// the old way stands in for it.

export async function copyText(text: string, doc: Document = document): Promise<boolean> {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    return copyThroughSelection(text, doc);
  }
}

function copyThroughSelection(text: string, doc: Document): boolean {
  const field = doc.createElement('textarea');
  field.value = text;
  field.setAttribute('readonly', '');
  field.style.position = 'fixed';
  field.style.opacity = '0';
  doc.body.appendChild(field);
  field.select();
  try {
    // Deprecated, yet the one copy a web view without the clipboard API has.
    return doc.execCommand('copy');
  } catch {
    return false;
  } finally {
    field.remove();
  }
}
