#pragma once
// What the tests of the emitters over the outside programs' folders share,
// NF-e and MDF-e alike: the company (the key examples' CNPJ in Curitiba,
// homologation) with its exchange folders in a private folder, the clock
// fixed at 2026-12-17 10:20:30 -03:00 and the outside program played by
// testsupport::TProgramaEmissor as the polls' pause.  Names no document
// model, so that either kind of test includes it.  Used by *_test.cpp only.
#include "core/UConstantes.h"
#include "core/UString.h"
#include "core/uReturnCustom.h"
#include "documents/uEmissorArquivo.h"
#include "testsupport/ProgramaEmissor.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>
#include <QtSql/QSqlQuery>

namespace emissorpastasteste {

// The record of posts, as the program's schema has it.
inline void RegistroDeEnvios(QSqlDatabase c) {
  testsupport::Exec(
      c, QStringLiteral("CREATE TABLE IF NOT EXISTS nfe_envios (chaveNFe VARCHAR(44) NOT NULL PRIMARY KEY, cnpj "
                        "VARCHAR(14) NOT NULL, modelo SMALLINT UNSIGNED NOT NULL, serie INT UNSIGNED NOT NULL, nNF INT "
                        "UNSIGNED NOT NULL, situacao VARCHAR(1) NOT NULL DEFAULT 'P', dtEnvio DATETIME, xml MEDIUMTEXT, "
                        "KEY IDX_NfeEnvios_Numero (cnpj, modelo, serie, nNF))"));
  testsupport::Exec(c, QStringLiteral("CREATE TABLE IF NOT EXISTS nfe_envios_textos (chaveNFe VARCHAR(44) NOT NULL, digest "
                                      "VARCHAR(88) NOT NULL, dtEnvio DATETIME, xml MEDIUMTEXT, PRIMARY KEY (chaveNFe, "
                                      "digest))"));
  testsupport::Exec(c, QStringLiteral("CREATE TABLE IF NOT EXISTS nfe_eventos (chaveNFe VARCHAR(44) NOT NULL, tpEvento INT "
                                      "UNSIGNED NOT NULL, nSeqEvento SMALLINT UNSIGNED NOT NULL, situacao VARCHAR(1) NOT "
                                      "NULL DEFAULT 'P', dtEnvio DATETIME, texto TEXT, protocolo VARCHAR(20), xml "
                                      "MEDIUMTEXT, PRIMARY KEY (chaveNFe, tpEvento, nSeqEvento))"));
  testsupport::Exec(c, QStringLiteral("CREATE TABLE IF NOT EXISTS nfe_inutilizacoes (cnpj VARCHAR(14) NOT NULL, modelo "
                                      "SMALLINT UNSIGNED NOT NULL, serie INT UNSIGNED NOT NULL, nNFIni INT UNSIGNED NOT "
                                      "NULL, nNFFin INT UNSIGNED NOT NULL, situacao VARCHAR(1) NOT NULL DEFAULT 'P', "
                                      "dtEnvio DATETIME, justificativa TEXT, protocolo VARCHAR(20), xml MEDIUMTEXT, "
                                      "PRIMARY KEY (cnpj, modelo, serie, nNFIni, nNFFin))"));
}

// The settings table the emitters read and the record of posts, empty.
inline void ConfiguracoesVazias(QSqlDatabase c) {
  testsupport::Exec(c, QStringLiteral("CREATE TABLE IF NOT EXISTS configuracoes (grupo VARCHAR(60) NOT NULL, "
                                      "chave VARCHAR(60) NOT NULL, valor TEXT, PRIMARY KEY (grupo, chave))"));
  testsupport::Exec(c, QStringLiteral("DELETE FROM configuracoes"));
  RegistroDeEnvios(c);
  testsupport::Exec(c, QStringLiteral("DELETE FROM nfe_envios"));
  testsupport::Exec(c, QStringLiteral("DELETE FROM nfe_envios_textos"));
  testsupport::Exec(c, QStringLiteral("DELETE FROM nfe_eventos"));
  testsupport::Exec(c, QStringLiteral("DELETE FROM nfe_inutilizacoes"));
}

// The second line of a missing folder's message: where the folder is set
// (a field of the settings' NF-e page, or the schemas' among the free
// settings; campo null).
inline QString OndePasta(const char* campo) {
  return QStringLiteral("\r") + QString::fromUtf8("A pasta é definida em ") +
         (campo ? QString::fromUtf8("Manutenção ▸ Configurações ▸ NF-e/ NFC-e/MDF-e ▸ ") + QLatin1String(campo)
                : QString::fromUtf8("Manutenção ▸ Configurações Livres ▸ NFe ▸ Pasta de Schemas")) +
         QLatin1Char('.');
}

// The access key (NF-e or MDF-e) re-dated to the month of the day given,
// its check digit worked out again: what the program judges against today
// (a download, the recipient's confirmation) takes a key of this month, so
// that the test passes in any year.
inline QString ChaveNoMes(const QString& chave, const QDate& dia) {
  const QString digitos = chave.left(2) + dia.toString(QStringLiteral("yyMM")) + chave.mid(6, 37);
  return digitos + DigitoModulo11(digitos, 9, 0, QStringLiteral("0"));
}

inline QDateTime Momento() {
  return QDateTime(QDate(2026, 12, 17), QTime(10, 20, 30), QTimeZone(-3 * 3600));
}

// The company's folders, the clock and the player for the life of a test.
class PastasEmissor {
 public:
  QTemporaryDir pasta;
  testsupport::TProgramaEmissor programa;

  PastasEmissor() : programa(Raiz() + QStringLiteral("Enviar/")) {
    antes_ = Empresa;
    Empresa.CNPJ = QStringLiteral("78393592000146");
    Empresa.RazaoSocial = QStringLiteral("EMPRESA DE TESTE LTDA");
    Empresa.UF = QStringLiteral("PR");
    Empresa.CodCidade = QStringLiteral("4106902");
    Empresa.Ambiente = 2;
    Empresa.CRT = 1;
    Empresa.Enviar = Raiz() + QStringLiteral("Enviar/");
    Empresa.Enviadas = Raiz() + QStringLiteral("Enviadas/");
    Empresa.Recusadas = Raiz() + QStringLiteral("Recusadas/");
    Empresa.Retorno = Raiz() + QStringLiteral("Retorno/");
    Empresa.Aguardando = Raiz() + QStringLiteral("Aguardando/");
    for (const QString& p : {Empresa.Enviar, Empresa.Enviadas, Empresa.Recusadas, Empresa.Retorno, Empresa.Aguardando})
      QDir().mkpath(p);
    QDir().mkpath(Raiz() + QStringLiteral("Schemas"));
    espera_ = EmissorArquivo::TrocarEspera(programa.Espera());
    relogio_ = EmissorArquivo::TrocarRelogio([] { return Momento(); });
  }
  ~PastasEmissor() {
    EmissorArquivo::TrocarEspera(espera_);
    EmissorArquivo::TrocarRelogio(relogio_);
    Empresa = antes_;
  }
  PastasEmissor(const PastasEmissor&) = delete;
  PastasEmissor& operator=(const PastasEmissor&) = delete;

  QString Raiz() const { return pasta.path() + QLatin1Char('/'); }

  // The settings of a shop whose emitter is the outside program.
  void Preparar(QSqlDatabase c, int emissor) {
    Config(c, "NFe", "EmissorNFe", QString::number(emissor));
    Config(c, "NFe", "pastaSchemas", Raiz() + QStringLiteral("Schemas/"));
  }

  static void Config(QSqlDatabase c, const char* grupo, const char* chave, const QString& valor) {
    QSqlQuery q(c);
    q.prepare(QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES (?, ?, ?)"));
    q.addBindValue(QString::fromLatin1(grupo));
    q.addBindValue(QString::fromLatin1(chave));
    q.addBindValue(valor);
    q.exec();
  }

  static QByteArray Ler(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private:
  TEmpresa antes_;
  EmissorArquivo::TEspera espera_;
  EmissorArquivo::TRelogio relogio_;
};

// The authority behind the monitor, for the events: each event command
// (NFE.CANCELARNFE, NFe.XMLEnviarEvento by the event file it names,
// MDFE.CANCELARMDFE, MDFE.ENCERRARMDFE) is registered and answered in its
// section, an event registered already with the duplicate's code; the
// answer may be lost, cut (an error text once the event is registered) or
// late (written after the program's wait ended, as the next command is
// taken).  The situation query lists the
// document's events in the sections and keys the program reads, each with
// the processed event it saved.  documento: "NFe" or "MDFe".
class MonitorDosEventos {
 public:
  enum TFalha { Respondida, Perdida, Cortada, Atrasada };
  struct TEvento {
    int tipo = 0, seq = 0;
    QString texto, nProt, arquivo;
  };
  QString documento = QStringLiteral("NFe");
  TFalha falha = Respondida;
  int semSituacao = 0;  // situation queries left without an answer
  std::vector<TEvento> eventos;
  int pedidos = 0;  // event commands taken

  MonitorDosEventos(testsupport::TProgramaEmissor& monitor, QString pasta) : fMonitor(monitor), fPasta(std::move(pasta)) {}

  // The faults of a click the event tables run: its answer lost, cut or
  // late; lost with the program started again before the next click (the
  // query after it unanswered too); or the event sent before by another
  // program (answered as a duplicate).
  enum TCaso { CasoPerdida, CasoCortada, CasoAtrasada, CasoReinicio, CasoDuplicado };
  static const std::vector<std::pair<const char*, TCaso>>& Casos() {
    static const std::vector<std::pair<const char*, TCaso>> casos = {{"answer lost", CasoPerdida},
                                                                       {"answer cut", CasoCortada},
                                                                       {"answer late", CasoAtrasada},
                                                                       {"restart between", CasoReinicio},
                                                                       {"duplicate of another program's", CasoDuplicado}};
    return casos;
  }
  // The click of the case through enviar (the text typed), its later click
  // after reiniciar with another text when the case has one, checked on the
  // way: the last click's result.  tipo, seq: the event's.
  TReturnInteger Clicar(TCaso caso, const QString& chave, int tipo, int seq, const QString& primeiro,
                        const std::function<TReturnInteger(const QString&)>& enviar, const std::function<void()>& reiniciar,
                        const std::function<QChar()>& situacaoRegistrada) {
    falha = caso == CasoPerdida || caso == CasoReinicio ? Perdida
            : caso == CasoCortada                      ? Cortada
            : caso == CasoAtrasada                     ? Atrasada
                                                       : Respondida;
    semSituacao = caso == CasoReinicio ? 1 : 0;
    Ligar();
    const QString outro = QStringLiteral("Outro texto digitado depois da falha");
    if (caso == CasoDuplicado) {
      Registrar(chave, tipo, seq, primeiro);
      return enviar(outro);
    }
    TReturnInteger r = enviar(primeiro);
    if (caso != CasoReinicio) return r;
    EXPECT_TRUE(r.HasError);
    EXPECT_TRUE(r.Mensage.contains(QStringLiteral("continua pendente"))) << r.Mensage.toStdString();
    EXPECT_EQ(QChar(u'P'), situacaoRegistrada());
    reiniciar();
    return enviar(outro);
  }

  // The scenes, for the failure set now.
  void Ligar() {
    for (const char* sufixo : {"-env-canc.txt", "-env-cce.txt", "-env-ence.txt"})
      fMonitor.Cena(QString::fromLatin1(sufixo), 1,
                    {{fPasta, QStringLiteral("{base}.visto"), [this, sufixo](const testsupport::TProgramaEmissor::TPedido& p) {
                        Evento(p, QString::fromLatin1(sufixo));
                        return QByteArray();
                      }}});
    fMonitor.Cena(QStringLiteral("-ped-sit.txt"), 1,
                  {{fPasta, QStringLiteral("{base}.visto"), [this](const testsupport::TProgramaEmissor::TPedido& p) {
                      Situacao(p);
                      return QByteArray();
                    }}});
  }
  // An event registered as if by another program: the authority holds it,
  // the program knows nothing of it.
  const TEvento& Registrar(const QString& chave, int tipo, int seq, const QString& texto) {
    TEvento e{tipo, seq, texto, QStringLiteral("1412600000%1").arg(eventos.size() + 1, 5, 10, QLatin1Char('0')), QString()};
    e.arquivo = fPasta + QStringLiteral("%1-%2-%3-procEvento%4.xml").arg(chave).arg(tipo).arg(seq).arg(documento);
    QDir().mkpath(fPasta);
    QFile f(e.arquivo);
    if (f.open(QIODevice::WriteOnly)) f.write(Proc(chave, e).toUtf8());
    eventos.push_back(e);
    return eventos.back();
  }
  // The processed event the authority holds, as the monitor saves it.
  QString Proc(const QString& chave, const TEvento& e) const {
    const bool nfe = documento == QLatin1String("NFe");
    const QString det = e.tipo == 110110   ? QStringLiteral("<xCorrecao>%1</xCorrecao>").arg(e.texto)
                        : e.tipo == 110111 ? QStringLiteral("<xJust>%1</xJust>").arg(e.texto)
                                           : QString();
    return QStringLiteral("<procEvento%1 versao=\"%2\" xmlns=\"http://www.portalfiscal.inf.br/%3\"><evento%4 versao=\"%2\">"
                          "<infEvento><ch%1>%5</ch%1><tpEvento>%6</tpEvento><nSeqEvento>%7</nSeqEvento><detEvento>%8"
                          "</detEvento></infEvento></evento%4><retEvento%4 versao=\"%2\"><infEvento><tpAmb>2</tpAmb>"
                          "<cStat>135</cStat><xMotivo>Evento registrado e vinculado</xMotivo><ch%1>%5</ch%1><tpEvento>%6"
                          "</tpEvento><nSeqEvento>%7</nSeqEvento><nProt>%9</nProt></infEvento></retEvento%4></procEvento%1>")
        .arg(documento, nfe ? QStringLiteral("1.00") : QStringLiteral("3.00"), nfe ? QStringLiteral("nfe") : QStringLiteral("mdfe"),
             nfe ? QString() : QStringLiteral("MDFe"), chave)
        .arg(e.tipo)
        .arg(e.seq)
        .arg(det, e.nProt);
  }

 private:
  static QStringList Argumentos(const QByteArray& comando) {
    QStringList r;
    const QRegularExpression re(QStringLiteral("\"([^\"]*)\""));
    for (auto it = re.globalMatch(QString::fromLatin1(comando)); it.hasNext();) r << it.next().captured(1);
    return r;
  }
  static QString Campo(const QString& xml, const char* tag) {
    return QRegularExpression(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(tag))).match(xml).captured(1);
  }
  void Responder(const QString& nome, const QByteArray& texto) {
    QFile f(Empresa.Retorno + nome + QStringLiteral("-resp.txt"));
    if (f.open(QIODevice::WriteOnly)) f.write(texto);
  }
  void Evento(const testsupport::TProgramaEmissor::TPedido& p, const QString& sufixo) {
    ++pedidos;
    const QStringList a = Argumentos(p.bytes);
    const QString nome = p.nome.left(p.nome.size() - 4);
    QString chave = p.base;
    int tipo = 110111, seq = 1;
    QString texto, secao = QStringLiteral("CANCELAMENTO");
    if (sufixo == QLatin1String("-env-cce.txt")) {
      QFile x(a.value(0));
      const QString xml = x.open(QIODevice::ReadOnly) ? QString::fromUtf8(x.readAll()) : QString();
      tipo = Campo(xml, "tpEvento").toInt();
      seq = Campo(xml, "nSeqEvento").toInt();
      texto = Campo(xml, "xCorrecao");
      secao = QStringLiteral("EVENTO001");
    } else if (sufixo == QLatin1String("-env-ence.txt")) {
      tipo = 110112;
      secao = QStringLiteral("ENCERRAMENTO");
    } else {
      texto = a.value(1);
    }
    for (const TEvento& h : eventos)
      if (h.tipo == tipo && h.seq == seq) {
        const int codigo = documento == QLatin1String("NFe") ? 573 : 631;
        if (falha == Respondida)
          Responder(nome, QStringLiteral("[%1]\r\nCStat=%2\r\nXMotivo=Duplicidade de evento\r\n[STATUS]\r\nXMotivo="
                                         "Duplicidade de evento\r\n")
                              .arg(secao)
                              .arg(codigo)
                              .toLatin1());
        return;
      }
    const TEvento& e = Registrar(chave, tipo, seq, texto);
    if (falha == Perdida) return;
    if (falha == Cortada) {
      Responder(nome, "ERRO: Conexao com a SEFAZ interrompida");
      return;
    }
    const QByteArray resposta = QStringLiteral("[%1]\r\nCStat=135\r\nXMotivo=Evento registrado\r\nnProt=%2\r\nArquivo=%3\r\n")
                                    .arg(secao, e.nProt, e.arquivo)
                                    .toLatin1();
    if (falha == Atrasada)
      fAtrasadas.push_back({nome, resposta});
    else
      Responder(nome, resposta);
  }
  void Situacao(const testsupport::TProgramaEmissor::TPedido& p) {
    for (const auto& [nome, resposta] : fAtrasadas) Responder(nome, resposta);
    fAtrasadas.clear();
    if (semSituacao > 0) {
      --semSituacao;
      return;
    }
    bool cancelada = false;
    QString r;
    int i = 0;
    for (const TEvento& e : eventos) {
      cancelada = cancelada || e.tipo == 110111;
      r += QStringLiteral("[EVENTO%1]\r\ntpEvento=%2\r\nnSeqEvento=%3\r\nCStat=135\r\nXMotivo=Evento registrado\r\nnProt=%4\r\n")
               .arg(++i, 3, 10, QLatin1Char('0'))
               .arg(e.tipo)
               .arg(e.seq)
               .arg(e.nProt);
      if (e.tipo == 110110) r += QStringLiteral("xCorrecao=%1\r\n").arg(e.texto);
      if (e.tipo == 110111) r += QStringLiteral("xJust=%1\r\n").arg(e.texto);
      r += QStringLiteral("Arquivo=%1\r\n").arg(e.arquivo);
    }
    Responder(p.nome.left(p.nome.size() - 4),
              (QStringLiteral("[CONSULTA]\r\nCStat=%1\r\nXMotivo=Situacao\r\n").arg(cancelada ? 101 : 100) + r).toLatin1());
  }

  testsupport::TProgramaEmissor& fMonitor;
  QString fPasta;
  std::vector<std::pair<QString, QByteArray>> fAtrasadas;
};

}  // namespace emissorpastasteste
