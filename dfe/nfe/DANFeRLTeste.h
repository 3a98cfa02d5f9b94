#pragma once
// What the tests of the A4 and simplified DANFE share: a note of one issuer
// and recipient (key 41180678393592000146558900000006041028190697, number
// 1234, series 1, authorised), items of it, and a fixture that prepares a
// form's pages, saves its PDF and reads the PDF's bar codes back.
#include "dfe/nfe/VOZaNFeDANFeRLClass.h"

#include "dfe/VOZaDFeUtil.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

inline const QString kChaveRetrato = QStringLiteral("41180678393592000146558900000006041028190697");

inline QString ExecutarRetrato(const QString& programa, const QStringList& argumentos) {
  QProcess p;
  p.start(programa, argumentos);
  if (!p.waitForFinished(120000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

inline Currency Moeda(const char* v) { return Currency::FromString(QLatin1String(v)); }

inline void NotaRetrato(TNFe& n) {
  n.infNFe.ID = QStringLiteral("NFe") + kChaveRetrato;
  n.infNFe.SetVersao(4.0);
  n.Ide.nNF = 1234;
  n.Ide.serie = 1;
  n.Ide.modelo = 55;
  n.Ide.natOp = QStringLiteral("VENDA DE MERCADORIA");
  n.Ide.tpNF = tnSaida;
  n.Ide.dEmi = QDateTime(QDate(2018, 6, 20), QTime(10, 0));
  n.Emit.CNPJCPF = QStringLiteral("78393592000146");
  n.Emit.xNome = QStringLiteral("Mercado Tarv Ltda");
  n.Emit.IE = QStringLiteral("9012345678");
  n.Emit.EnderEmit.xLgr = QStringLiteral("Rua das Flores ");
  n.Emit.EnderEmit.nro = QStringLiteral("100");
  n.Emit.EnderEmit.xBairro = QStringLiteral("Centro");
  n.Emit.EnderEmit.CEP = 80010000;
  n.Emit.EnderEmit.xMun = QStringLiteral("Curitiba");
  n.Emit.EnderEmit.UF = QStringLiteral("PR");
  n.Dest.CNPJCPF = QStringLiteral("11222333000181");
  n.Dest.xNome = QStringLiteral("Cliente Exemplo SA");
  n.Total.ICMSTot.vProd = Moeda("100.00");
  n.Total.ICMSTot.vNF = Moeda("100.00");
  n.procNFe.cStat = 100;
  n.procNFe.nProt = QStringLiteral("141180000012345");
  n.procNFe.dhRecbto = QDateTime(QDate(2018, 6, 20), QTime(10, 5, 7));
}

inline void ItemRetrato(TNFe& n, const QString& xProd, const char* vProd = "100.00") {
  auto& d = n.Det.New();
  d.Prod.cProd = QStringLiteral("P%1").arg(n.Det.Count());
  d.Prod.xProd = xProd;
  d.Prod.NCM = QStringLiteral("22030000");
  d.Prod.CFOP = QStringLiteral("5102");
  d.Prod.uCom = d.Prod.uTrib = QStringLiteral("UN");
  d.Prod.qCom = d.Prod.qTrib = Moeda("1");
  d.Prod.vUnCom = d.Prod.vUnTrib = Currency::FromString(QLatin1String(vProd)).ToDouble();
  d.Prod.vProd = Moeda(vProd);
}

template <class TFormulario>
class TDANFeTeste : public ::testing::Test {
 protected:
  void SetUp() override {
    NotaRetrato(nota);
    danfe.MostraPreview = false;
    danfe.SetPathPDF(dir.path());
    danfe.Sistema.clear();
  }
  // A new form for the note, prepared as the report does before printing.
  TFormulario& Preparar() {
    form = std::make_unique<TFormulario>();
    form->fpNFe = &nota;
    form->fpDANFe = &danfe;
    paginas = form->RLNFe.Preparar();
    return *form;
  }
  QStringList Textos(int pagina) const {
    QStringList r;
    for (const TRLItem& i : paginas[pagina - 1].Itens)
      if (i.Tipo == TRLItem::itTexto) r << i.Texto;
    return r;
  }
  const TRLItem* Item(int pagina, const QString& texto) const {
    for (const TRLItem& i : paginas[pagina - 1].Itens)
      if (i.Tipo == TRLItem::itTexto && i.Texto == texto) return &i;
    return nullptr;
  }
  QString SalvarPDF() {
    const QString arquivo = dir.filePath(QStringLiteral("danfe.pdf"));
    TfrlDANFeRL::SalvarPDF(&TFormulario::Criar, danfe, nota, arquivo);
    return arquivo;
  }
  QStringList Codigos(const QString& pdf) {
    const QString png = dir.filePath(QStringLiteral("pagina"));
    ExecutarRetrato(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-png"),
                                                 QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                                 pdf, png});
    return ExecutarRetrato(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png + QStringLiteral(".png")})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  QTemporaryDir dir;
  TNFe nota;
  TVOZaNFeDANFeRL danfe;
  std::unique_ptr<TFormulario> form;
  QList<TRLPaginaPreparada> paginas;
};

