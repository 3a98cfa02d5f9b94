#pragma once
// TVOZaAAC: the enciphered auxiliary file of the PAF-ECF rules, kept for a
// fiscal printer component that has one attached: the software house and the
// program (IdentPAF), the program's configuration flags, the digest of the
// list of authenticated files, one line per authorised printer with its
// grand total, CRO and CNI, and free lines (Params).
//
// The file is INI text (sections SH, PAF, ECFs, Params, CHK), a last line
// "CRC:" + the CRC-16/ARC of the text before it, every line ended by CR LF,
// enciphered as a whole by OnCrypt or, without it, by CodificarXOR with the
// key of OnGetChave.  Nothing enciphered or secret is kept in the component.
// The file is written whole (the old one kept as ".bak" with CriarBAK).

#include "ecf/voza/VURaDORIdentificacaoPAF.h"
#include "voza/base/VOZaBase.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QStringList>

#include <functional>

TARV_DECLARE_EXCEPTION(EVOZaAAC, Exception)
TARV_DECLARE_EXCEPTION(EVOZaAAC_ArqNaoEncontrado, EVOZaAAC)
TARV_DECLARE_EXCEPTION(EVOZaAAC_SemNomeArquivo, EVOZaAAC)
TARV_DECLARE_EXCEPTION(EVOZaAAC_SemChave, EVOZaAAC)
TARV_DECLARE_EXCEPTION(EVOZaAAC_SemResposta, EVOZaAAC)
TARV_DECLARE_EXCEPTION(EVOZaAAC_ArquivoInvalido, EVOZaAAC)
TARV_DECLARE_EXCEPTION(EVOZaAAC_NumSerieNaoEncontrado, EVOZaAAC)
TARV_DECLARE_EXCEPTION(EVOZaAAC_ValorGTInvalido, EVOZaAAC)

class TVOZaAAC : public TVOZaComponent {
 public:
  using TEventoContinua = std::function<void(bool& Continua)>;
  using TEventoNotifica = std::function<void()>;
  using TEventoCifra = std::function<void(const QByteArray& Conteudo, QByteArray& Resposta)>;
  using TEventoChave = std::function<void(QByteArray& Chave)>;
  using TEventoRecomporNumSerie =
      std::function<void(const QString& NumSerie, double ValorGT, int& CRO, int& CNI)>;
  using TEventoRecomporValorGT = std::function<void(const QString& NumSerie, double& ValorGT)>;

  explicit TVOZaAAC(QObject* AOwner = nullptr);
  ~TVOZaAAC() override;

  QString ArqLOG;
  bool CriarBAK = true;
  bool EfetuarFlush = true;
  bool GravarDadosPAF = true;
  bool GravarDadosSH = true;
  bool GravarTodosECFs = true;
  bool GravarConfigApp = true;
  QString NomeArquivoAux;

  TEventoContinua OnAntesAbrirArquivo;
  TEventoContinua OnAntesGravarArquivo;
  TEventoCifra OnCrypt;
  TEventoCifra OnDeCrypt;
  TEventoNotifica OnDepoisAbrirArquivo;
  TEventoNotifica OnDepoisGravarArquivo;
  TEventoChave OnGetChave;
  TEventoRecomporNumSerie VerificarRecomporNumSerie;
  TEventoRecomporValorGT VerificarRecomporValorGT;

  // The file date when last loaded or saved; null: the content is invalid.
  const QDateTime& DtHrArquivo() const { return fsDtHrArquivo; }
  bool ArquivoInvalido() const { return !fsDtHrArquivo.isValid(); }
  // NomeArquivoAux, in the program's folder when it names no folder.
  QString NomeCompletoArquivoAux() const;
  // The key from OnGetChave; raises EVOZaAAC_SemChave when there is none.
  QByteArray Chave() const;

  QStringList& Params() { return fsParams; }
  void SetParams(const QStringList& Linhas) { fsParams = Linhas; }
  TVURaDORIdentificacaoPAF& IdentPAF() { return fsIdentPAF; }

  void AbrirArquivo();
  void SalvarArquivo();
  void VerificaReCarregarArquivo();
  // The entry whose trimmed serial number equals the trimmed argument, or nullptr.
  TVOZaAACECF* AchaECF(const QString& NumSerie);
  // The index of the entry of exactly that serial number, -1 when none.
  int AchaIndiceECF(const QString& NumeroSerie) const;
  // 0 equal (to the cent), -1 printer missing, -2 grand total differs
  // (ValorGT then receives the stored one); recomposition through the events.
  int VerificarGTECF(const QString& NumeroSerie, double& ValorGT);
  void AtualizarValorGT(const QString& NumeroSerie, double ValorGT);
  void AtualizarMD5(const QString& AMD5);

 private:
  void GravaLog(const QString& Texto) const;
  // The log line, the event that may cancel and the file-name check of a load or save.
  bool Iniciar(const QString& Operacao, const TEventoContinua& Antes) const;
  QByteArray Cifrar(const QByteArray& Texto) const;
  QByteArray Decifrar(const QByteArray& Texto) const;
  QByteArray MontarTexto() const;

  QDateTime fsDtHrArquivo;
  QStringList fsParams;
  TVURaDORIdentificacaoPAF fsIdentPAF;
};
