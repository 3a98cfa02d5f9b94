#pragma once
// TfrmDownloadXML ("Download XML"): fetches the XML of one NF-e addressed to
// the company from its 44-digit access key and saves it as <key>.xml in a
// folder of the user's own (not shared with other users), for the XML import
// screen.  "Com Certificado" goes through the program's NF-e emitter (the
// recipient's confirmation, then the authority's download service); "Sem
// Certificado" through the outside download service, which answers a
// captcha picture the user types back.
//
// The outside service is reached only over HTTPS with its certificate
// verified; a plain http address (the setting's or the one the service
// answers) is refused.  The workstation is identified by a random id of the
// installation, never by a serial of its hardware.  The XML is saved byte for
// byte as it came.
//
// Settings (table configuracoes, group importacaoNFe): URLDownloadXML (the
// service's address, empty by default: then the way without certificate says
// it is not configured), ArquivoCA (trusted authorities of the service, PEM;
// empty: the system's) and IdDownloadXML (the installation's id, made once).

#include "core/uReturnCustom.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class TEmissorNFe;

class TfrmDownloadXML : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmDownloadXML(QSqlDatabase conexao, QWidget* parent = nullptr);
  ~TfrmDownloadXML() override;

  // Read after modal result 1: the folder (with its separator), the file
  // name (key + ".xml"), whether it came through the outside service.
  const QString& Pasta() const { return fPasta; }
  const QString& Arquivo() const { return fArquivo; }
  bool SemCertificado() const { return fSemCertificado; }

  // The wait between the confirmation and the download (7.5 s) and the
  // emitter of the way with certificate; tests replace them.
  std::function<void(int ms)> Esperar;
  std::function<TEmissorNFe&()> Emissor;

  QGroupBox* rgTipoDownload = nullptr;
  QRadioButton* rbComCertificado = nullptr;
  QRadioButton* rbSemCertificado = nullptr;
  QLineEdit* meChaveAcesso = nullptr;
  QWidget* panelCaptcha = nullptr;
  QLabel* Image1 = nullptr;
  QLineEdit* edtCaptcha = nullptr;
  QPushButton* btnBaixar = nullptr;
  QPlainTextEdit* mmMsg = nullptr;
  QPushButton* BtnCancel = nullptr;
  QTimer* TimerLimite = nullptr;  // 110 s for the captcha

  static bool ChaveValida(const QString& chave);
  void ObterCaptcha();
  void BaixarSemCertificado();
  void BaixarComCertificado();
  void Reiniciar();
  void BtnCancelClick();

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  using TCampos = QList<QPair<QString, QString>>;
  QString EnviarFormulario(const TCampos& campos);
  QString Postar(const QString& url, const TCampos& campos, bool multipart);
  QString IdInstalacao();
  void ChaveDigitada();
  void Salvar(const QString& chave, const QByteArray& xml);

  QSqlDatabase fConexao;
  QString fPasta, fArquivo, fChaveNFe;
  bool fSemCertificado = false;
  bool bCapturarTeclas = true;
};
