/*
 * Binds each SAT menu entry to an operation on the device held in SATGlobal. InstalarAcoesSAT
 * fills a local table of prefixes and operations through Acao, which also puts a small launcher
 * among the main window's actions. A click carries only the entry's name: ExecutarAcaoSAT looks it
 * up and NoSAT runs the operation, raising failures again as Exception with the entry's prefix.
 * InstalarAcoesSAT must therefore run before an entry can do anything.
 */
#include "app/UAcoesSAT.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/uDtoSAT.h"
#include "schema/UBackupRestore.h"
#include "shell/forms/UPrincipal.h"

#include <QtCore/QHash>

#include <functional>

namespace {

// The file the operator chooses in the program's file dialog (false: none).
bool EscolherArquivoSAT(const TDialogoArquivo& dialogo, QString& arquivo) {
  // The installed dialogs are read by putting them back at once.
  const TSelecionarArquivo selecionar = SetSelecionarArquivo({});
  // Setting an empty dialog also removed the installed one, so it must go back before use, or
  // later file choices would find none.
  SetSelecionarArquivo(selecionar);
  // False covers three cases: no dialog installed, the dialog cancelled, and a confirmed but empty
  // name.
  return selecionar && selecionar(dialogo, arquivo) && !arquivo.isEmpty();
}

bool ConfirmarSAT(const QString& pergunta) {
  return Mensagem(pergunta, QStringLiteral("SAT/MFe"), MB::YESNO | MB::ICONQUESTION) == IDYES;
}

// The last answer as the menu shows it: the code with five digits, a blank, its text.
void MostrarUltimaResposta(ISat& sat) {
  const TResposta r = sat.GetResposta();
  // The padding keeps codes at five digits: 6000 is shown as "06000", followed by the text.
  Mensagem(QStringLiteral("%1 %2").arg(r.CodigoDeRetorno, 5, 10, QLatin1Char('0')).arg(r.MensagemRetorno),
           QStringLiteral("SAT/MFe"));
}

QString TextoStatus(const TSatStatus& s) {
  // An invalid date becomes an empty text, leaving its label with nothing after it.
  const auto data = [](const QDateTime& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString(); };
  // The first arg call fills %1 to %9 together; the second fills the lowest markers left, %10 to
  // %12. The order of the values must follow the markers.
  return QStringLiteral("Número de série: %1\rEstado: %2\rRede: %3 (%4)\rBateria: %5\rMemória usada: %6 de %7\r"
                        "Versão do software básico: %8\rVersão do layout: %9\rÚltimo CF-e: %10\r"
                        "Data e hora do SAT: %11\rCertificado válido até: %12")
      .arg(s.NumeroSerie(), s.EstadoOperacaoToStr(), s.StatusLanToStr(), s.LanMac(), s.NivelBateriaToStr(),
           s.MtUsada(), s.MtTotal(), s.VersaoSB(), s.VersaoLayout())
      .arg(s.UltimoCFe(), data(s.DhAtual()), data(s.CertVencimento()));
}

QString DetalheSemSAT() {
  return QStringLiteral("Nenhum equipamento SAT/MFe foi iniciado nesta estação: escolha o equipamento, a biblioteca do "
                        "fabricante e o código de ativação em Configurações, aba \"SAT/MFe\".");
}

// Runs one operation on the station's SAT; any failure is raised again under
// the prefix of the entry.
void NoSAT(const QString& prefixo, const std::function<void(ISat&)>& operacao) {
  // Prefixes made by Prefixo already end with the "não inicializado" text, so it is added only
  // where lacking: "ConsultarStatusOperacional: \r" gets it, "TfrmPrincipal.Bloquear: \r..." does
  // not get it twice.
  if (!SATGlobal) {
    const QString semSAT = QStringLiteral("SAT/MFe não inicializado\r");
    // What is missing, and where the station gets it.
    throw Exception((prefixo.endsWith(semSAT) ? prefixo : prefixo + semSAT) + DetalheSemSAT());
  }
  try {
    operacao(*SATGlobal);
  } catch (const Exception& e) {
    throw Exception(prefixo + e.Message());
  } catch (const std::exception& e) {
    // Standard exceptions carry bytes instead of a QString, decoded here in the system's local
    // encoding.
    throw Exception(prefixo + QString::fromLocal8Bit(e.what()));
  }
}

struct TAcaoSAT {
  QString Prefixo;
  std::function<void(ISat&)> Operacao;
};
// The table is built on first use and shared by Acao, which writes it, and ExecutarAcaoSAT, which
// reads it.
QHash<QString, TAcaoSAT>& AcoesSAT() {
  static QHash<QString, TAcaoSAT> acoes;
  return acoes;
}

void Acao(const char* entrada, const QString& prefixo, std::function<void(ISat&)> operacao) {
  const QString nome = QString::fromLatin1(entrada);
  AcoesSAT().insert(nome, {prefixo, std::move(operacao)});
  // The launcher captures the name, not the operation, so registering a name again replaces what
  // its click runs.
  Integracoes().Acoes.insert(nome, [nome](TfrmPrincipal&) { ExecutarAcaoSAT(nome); });
}

QString Prefixo(const char* operacao) {
  return QStringLiteral("TfrmPrincipal.") + QString::fromLatin1(operacao) + QStringLiteral(": \rSAT/MFe não inicializado\r");
}

}  // namespace

void ExecutarAcaoSAT(const QString& entrada) {
  const auto acao = AcoesSAT().constFind(entrada);
  // NoSAT receives references into the table, so an operation must not add entries to it while
  // running.
  if (acao != AcoesSAT().constEnd()) NoSAT(acao->Prefixo, acao->Operacao);
}

void InstalarAcoesSAT() {
  Acao("AtualizarSAT1", Prefixo("AtualizarSAT"), [](ISat& sat) {
    // A refusal returns normally: the device is not called and no message follows.
    if (!ConfirmarSAT(QStringLiteral("Deseja atualizar o software básico do SAT?"))) return;
    Mensagem(sat.AtualizarSoftwareSAT(), QStringLiteral("SAT/MFe"));
  });
  Acao("ExtrairLogs1", Prefixo("ExtrairLogs"), [](ISat& sat) {
    QString arquivo;
    TDialogoArquivo d{true, QStringLiteral("Extrair Logs"), QStringLiteral("Arquivo Texto|*.txt"),
                      QStringLiteral("txt"), QStringLiteral("SAT_LOG.txt")};
    if (!EscolherArquivoSAT(d, arquivo)) return;
    sat.ExtrairLogs(arquivo);
    Mensagem(QStringLiteral("Log extraido."), QStringLiteral("SAT/MFe"));
  });
  Acao("ComunicarCertificado1", Prefixo("ComunicarCertificado"), [](ISat& sat) {
    QString arquivo;
    TDialogoArquivo d{false, QStringLiteral("Comunicar Certificado"),
                      QStringLiteral("Certificado|*.cer|Arquivo Texto|*.txt"), QString(), QString()};
    if (!EscolherArquivoSAT(d, arquivo)) return;
    sat.ComunicarSertificado(arquivo);
  });
  Acao("Bloquear1", Prefixo("Bloquear"), [](ISat& sat) {
    if (!ConfirmarSAT(QStringLiteral("Deseja bloquear o SAT?"))) return;
    sat.BloquearSat();
    // The answer is read back from the device object, so this must come after the call it reports.
    MostrarUltimaResposta(sat);
  });
  Acao("Desbloquear1", Prefixo("Desbloquear"), [](ISat& sat) {
    if (!ConfirmarSAT(QStringLiteral("Deseja desbloquear o SAT?"))) return;
    sat.DesbloquearSat();
    MostrarUltimaResposta(sat);
  });
  Acao("ConsultarStatusOperacional1", QStringLiteral("ConsultarStatusOperacional: \r"), [](ISat& sat) {
    Mensagem(TextoStatus(sat.GetStatusOperacional()), QStringLiteral("Retorno do status operacional"),
             MB::OK | MB::ICONINFORMATION);
  });
  Acao("ConsultarSATMFe1", Prefixo("ConsultarSATMFe"),
       [](ISat& sat) { Mensagem(sat.ConsultarSat(), QStringLiteral("SAT/MFe")); });
  Acao("esteFimaFim1", Prefixo("TesteFimaFim"), [](ISat& sat) {
    if (!ConfirmarSAT(QStringLiteral("Deseja executar o Teste Fim a Fim?"))) return;
    sat.TesteFimAFim();
    MostrarUltimaResposta(sat);
  });
}
