#pragma once
// What the tests of the A4 and simplified DANFE share: a note of one issuer
// and recipient (key 41180678393592000146558900000006041028190697, number
// 1234, series 1, authorised), items of it, and a fixture that prepares a
// form's pages, saves its PDF and reads the PDF's bar codes back, and its
// item columns cell by cell.
#include "dfe/nfe/VOZaNFeDANFeRLClass.h"

#include "dfe/VOZaDFeReportFortes.h"
#include "dfe/VOZaDFeUtil.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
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

// Items whose product codes are 14 digits or 60 characters (all that cProd
// takes, with a hyphen and a slash among them), every fourth with a word in
// its description wider than the description column.
inline void ItensDeCodigosLongos(TNFe& n, int AQuantos) {
  const QString letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  // (88 letters and the item's number: wider than the landscape's column too.)
  const QString palavra = QStringLiteral("SEXTAVADOACOINOXIDAVELM8X40COMPORCAEARRUELADEPRESSAO").repeated(2).left(88);
  for (int i = 1; i <= AQuantos; ++i) {
    const QString seq = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    ItemRetrato(n, i % 4 == 0 ? QStringLiteral("Parafuso ") + palavra + seq : QStringLiteral("produto ") + seq, "1.00");
    n.Det[i - 1].Prod.cProd =
        i % 3 == 0 ? (QStringLiteral("LONGO-") + seq + QLatin1Char('/') + letras).left(60) : QStringLiteral("000789100000") + seq;
  }
}

inline QString SemBrancos(QString t) {
  t.remove(QRegularExpression(QStringLiteral("\\s")));
  return t;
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

  // The pages prepared as the PDF file's are (SalvarPDF), and the file
  // written from these same pages.
  QString PrepararComoPDF() {
    form = std::make_unique<TFormulario>();
    form->fpNFe = &nota;
    form->fpDANFe = &danfe;
    TDFeReportFortes::AjustarReport(form->RLNFe, danfe);
    form->fpAuxDiferencaPDF = 10;
    paginas = form->RLNFe.Preparar();
    TRLPDFFilter filtro;
    filtro.FileName = dir.filePath(QStringLiteral("paginas.pdf"));
    filtro.FilterPages(paginas);
    return filtro.FileName;
  }
  // The words of a PDF page as pdftotext reads them back, with their boxes
  // in page pixels.
  struct TPalavraLida {
    QRectF Area;
    QString Texto;
  };
  QList<TPalavraLida> PalavrasDoPDF(const QString& APDF, int APagina) const {
    const QString pg = QString::number(APagina);
    const QString html = ExecutarRetrato(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), pg,
                                                                       QStringLiteral("-l"), pg, APDF, QStringLiteral("-")});
    static const QRegularExpression palavra(QStringLiteral(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    const double px = 96.0 / 72;
    QList<TPalavraLida> r;
    for (const QRegularExpressionMatch& m : palavra.globalMatch(html)) {
      QString t = m.captured(5);
      t.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
      t.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
      r << TPalavraLida{QRectF(QPointF(m.captured(1).toDouble() * px, m.captured(2).toDouble() * px),
                               QPointF(m.captured(3).toDouble() * px, m.captured(4).toDouble() * px)),
                        t};
    }
    return r;
  }
  // The cells of a column hold the texts given, in their order, each once
  // and whole: on the prepared pages (top down, none over the one before,
  // all inside the page, each as tall as its text wraps) and in the PDF,
  // where the words read back inside each cell are its text, character for
  // character.
  void ConferirColuna(const QString& APDF, const QStringList& ATextos) {
    qsizetype proximo = 0;
    for (int pg = 1; pg <= paginas.size(); ++pg) {
      SCOPED_TRACE(pg);
      QList<const TRLItem*> celulas;
      for (const TRLItem& i : paginas[pg - 1].Itens)
        if (i.Tipo == TRLItem::itTexto && ATextos.contains(i.Texto)) celulas << &i;
      if (celulas.isEmpty()) continue;
      const QList<TPalavraLida> lidas = PalavrasDoPDF(APDF, pg);
      const double altura = paginas[pg - 1].PapelMM.height() * kRLPixelsPorMM;
      for (qsizetype k = 0; k < celulas.size(); ++k) {
        const TRLItem& c = *celulas[k];
        ASSERT_LT(proximo, ATextos.size());
        EXPECT_EQ(ATextos[proximo].toStdString(), c.Texto.toStdString());
        ++proximo;
        if (k > 0) {
          EXPECT_GE(c.Area.top(), celulas[k - 1]->Area.bottom() - 0.01) << c.Texto.toStdString();
        }
        EXPECT_LE(c.Area.bottom(), altura);
        EXPECT_GE(c.Area.height() + 0.01, TRLPintor::Medir(c.Texto, c.Fonte, c.Area.width()).height());
        // (The words read back run past the cell where a text overflows it,
        // which the drawing cuts at the cell's edge.)
        QString lido;
        for (const TPalavraLida& p : lidas)
          if (c.Area.adjusted(-1, -1, 1, 1).contains(p.Area.center())) {
            lido += p.Texto;
            EXPECT_LE(p.Area.right(), c.Area.right() + 1) << p.Texto.toStdString();
            EXPECT_GE(p.Area.left(), c.Area.left() - 1) << p.Texto.toStdString();
          }
        EXPECT_EQ(SemBrancos(c.Texto).toStdString(), lido.toStdString());
      }
    }
    EXPECT_EQ(ATextos.size(), proximo);
  }

  // The code and description columns of the note's items (ConferirColuna).
  void ConferirCodigosEDescricoes(const QString& APDF) {
    QStringList codigos, descricoes;
    for (int i = 0; i < nota.Det.Count(); ++i) {
      codigos << nota.Det[i].Prod.cProd;
      descricoes << nota.Det[i].Prod.xProd;
    }
    {
      SCOPED_TRACE("códigos");
      ConferirColuna(APDF, codigos);
    }
    SCOPED_TRACE("descrições");
    ConferirColuna(APDF, descricoes);
  }

  QTemporaryDir dir;
  TNFe nota;
  TVOZaNFeDANFeRL danfe;
  std::unique_ptr<TFormulario> form;
  QList<TRLPaginaPreparada> paginas;
};

