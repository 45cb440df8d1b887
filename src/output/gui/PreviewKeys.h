#pragma once

class QAction;
class QPrintPreviewDialog;

// The keys of the print preview: its print, page setup and "PDF로 저장"
// buttons take the focus (Tab reaches them, Enter or Space presses them) and
// carry an Alt letter in their captions; Ctrl+P prints and Ctrl+S saves the
// PDF. Esc closes the preview as any dialog.
namespace PreviewKeys {

// `savePdf`: the preview's own "PDF로 저장" tool, already on its tool bar.
void install(QPrintPreviewDialog& preview, QAction* savePdf);

} // namespace PreviewKeys
