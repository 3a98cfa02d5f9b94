#pragma once
// What the tests of the NF-e emitters over the outside programs' folders
// share: the company (the key example's CNPJ in Curitiba, homologation) with
// its exchange folders in a private folder, the clock fixed at
// 2026-12-17 10:20:30 -03:00, the outside program played by
// testsupport::TProgramaEmissor as the polls' pause, and the note of key
// 41180678393592000146650010000000011028190696 loaded into the emitter.
// Used by *_test.cpp only.
#include "core/UConstantes.h"
#include "core/uDTL.h"
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/testdata/NFeCompletaTeste.h"
#include "documents/uEmissorArquivo.h"
#include "documents/uEmissorNFe.h"
#include "testsupport/ProgramaEmissor.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>
#include <QtSql/QSqlQuery>

namespace emissorarquivoteste {

inline const QString kChave = QStringLiteral("41180678393592000146650010000000011028190696");
inline const QString kProtocolo = QStringLiteral("141180000000001");

inline QDateTime Momento() {
  return QDateTime(QDate(2026, 12, 17), QTime(10, 20, 30), QTimeZone(-3 * 3600));
}

// The company's folders, the clock and the player for the life of a test.
class Pastas {
 public:
  QTemporaryDir pasta;
  testsupport::TProgramaEmissor programa;

  Pastas() : programa(Raiz() + QStringLiteral("Enviar/")) {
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
  ~Pastas() {
    EmissorArquivo::TrocarEspera(espera_);
    EmissorArquivo::TrocarRelogio(relogio_);
    TEmissorNFe::DeleteInstance();
    Empresa = antes_;
  }
  Pastas(const Pastas&) = delete;
  Pastas& operator=(const Pastas&) = delete;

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

  // The note of the key example loaded into the emitter (authorised with
  // its protocol when asked).
  static NotaFiscal& Nota(TEmissorNFe& e, bool autorizada = false) {
    TNotasFiscais& notas = e.GetVOZaNFe().NotasFiscais();
    notas.Clear();
    NotaFiscal& n = notas.Add();
    PreencherNFeCompleta(n.NFe());
    n.NFe().Emit.CNPJCPF = Empresa.CNPJ;
    n.NFe().Ide.modelo = 65;
    n.NFe().Ide.serie = 1;
    n.NFe().Ide.nNF = 1;
    n.NFe().Ide.tpEmis = teNormal;
    if (autorizada) {
      n.NFe().procNFe.nProt = kProtocolo;
      n.NFe().procNFe.cStat = 100;
      n.NFe().procNFe.chNFe = kChave;
    }
    n.GerarXML();
    return n;
  }

  static QByteArray Ler(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // The processed note UniNFe or the monitor leaves: the note sent and the
  // protocol of the given status for the key (the note's own by default).
  static QByteArray Processada(const QByteArray& nota, int cStat = 100, QString chave = QString()) {
    QString xml = QString::fromUtf8(nota);
    xml.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>\\s*")));
    if (chave.isEmpty()) {
      const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Id=\"NFe(\\d{44})\"")).match(xml);
      chave = m.captured(1);
    }
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                           "xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
            xml +
            QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>PR-v4_3_0</verAplic><chNFe>") +
            chave +
            QStringLiteral("</chNFe><dhRecbto>2026-12-17T10:20:40-03:00</dhRecbto><nProt>141260000000001</nProt>"
                           "<digVal>AbCd</digVal><cStat>%1</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                           "</infProt></protNFe></nfeProc>")
                .arg(cStat))
        .toUtf8();
  }

 private:
  TEmpresa antes_;
  EmissorArquivo::TEspera espera_;
  EmissorArquivo::TRelogio relogio_;
};

}  // namespace emissorarquivoteste
