#pragma once
// The message or question window that can count down and close or answer by
// itself (MensagemTempo), with the one-instance rule of the program.

#include "core/Dialogos.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QFont>
#include <QtWidgets/QDialog>

#include <optional>

class QLabel;
class QPushButton;
class QWidget;

class TfrmMensagemTime : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmMensagemTime(QWidget* parent = nullptr);

  TTipoMensagem Tipo() const { return fTipo; }
  void SetTipo(TTipoMensagem valor) { fTipo = valor; }
  QString Mensagem() const { return fMensagem; }
  void SetMensagem(const QString& valor);
  unsigned Intervalo() const { return fIntervalo; }
  void SetIntervalo(unsigned valor) { fIntervalo = valor; }
  bool BloquearTudo() const { return fBloquearTudo; }
  void SetBloquearTudo(bool valor) { fBloquearTudo = valor; }

  // The window's parts, as the callers and tests reach them.
  QLabel* lMensagem;
  QLabel* imgAviso;
  QLabel* imgPergunta;
  QWidget* panelMensagem;
  QWidget* panelPergunta;
  QPushButton* BtnSair;
  QPushButton* BtnCancel;
  QPushButton* BtnOk;
  QTimer* TimerFechar;

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;  // the title bar and Alt+F4 do not close it

 private:
  void FormShow();
  void TimerFecharTimer();
  bool EhPergunta() const {
    return fTipo == TTipoMensagem::tmPergunta || fTipo == TTipoMensagem::tmPerguntaAutomatico;
  }

  TTipoMensagem fTipo = TTipoMensagem::tmAviso;
  QString fMensagem;
  unsigned fIntervalo = 0;
  bool fBloquearTudo = false;
  unsigned fContador = 0;
};

// The window on screen during MensagemTempo, or null.
extern QPointer<TfrmMensagemTime> frmMensagemTime;

// Shows the window modally: 6 closed with OK, 7 with Cancel, 2 otherwise, 0
// when another one is already open.  Never raises.
int MostrarMensagemTempo(const QString& texto, const QString& titulo, unsigned segundos,
                         const std::optional<QFont>& fonte, TTipoMensagem tipo, bool bloquearTudo);
