#pragma once
// The Qt Widgets windows behind the program's message routines (core/Dialogos.h).
// Start-up installs them once: InstalarDialogosQt().

#include "core/Dialogos.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

class TDialogosQt final : public IDialogos {
 public:
  int MessageBox(const QString& texto, const QString& titulo, unsigned flags) override;
  int MensagemTempo(const QString& texto, const QString& titulo, unsigned segundos, TTipoMensagem tipo,
                    bool bloquearTudo) override;
  bool CaixaSenha(const QString& caption, const QString& prompt, QString& valor) override;
  void MostrarStatus(const QString& titulo, const QString& status) override;
  void FecharStatus() override;
  void MostrarProgresso(const QString& titulo, const QString& textoSuperior, const QString& textoInferior,
                        int maximo) override;
  void AvancarProgresso(int esperaMs) override;
  void FecharProgresso() override;
};

// The shown top-level windows with their titles, for LocalizarJanela.
QList<QPair<quintptr, QString>> ListarJanelasQt();

// Installs TDialogosQt (and the window list of LocalizarJanela); returns the
// implementation it replaces.
std::unique_ptr<IDialogos> InstalarDialogosQt();

// Loads Qt's own Brazilian Portuguese texts (file dialogs, the context menu
// of text fields, standard buttons) into the application; false when the
// system has no such catalogue (the texts then stay in English).
bool InstalarTraducoesQt();
