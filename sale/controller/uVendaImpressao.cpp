// TVenda: the sale receipt, the unit vouchers, the promissory note and the
// card-payment receipts on the station's receipt printer (48 columns).

#include "sale/controller/uVenda.h"

#include "core/Dialogos.h"
#include "core/UString.h"
#include "core/UValidadores.h"
#include "devices/UMiniImpressora.h"
#include "sale/records/uDtoPessoa.h"
#include "shell/UConfig.h"
#include "tef/uTEF.h"
#include "voza/base/VOZaUtilNumeros.h"

#include <QtCore/QThread>

#include <cmath>

namespace {

// Characters per printed row. The paddings and column widths below are chosen to add up to it.
constexpr int kLargura = 48;

QString Repetir(char c, int n) { return QString(n, QLatin1Char(c)); }
QString PE(const QString& t, int n) { return PreencherEsquerda(t, QStringLiteral(" "), n); }

// Three decimals when asked for 3; any other count gives two.
QString Fixo(Currency v, int decimais) {
  return FormatarNumeroMascara(v.ToDouble(), decimais == 3 ? QStringLiteral("0.000") : QStringLiteral("0.00"),
                               FormatoRegional());
}
QString Numero(Currency v) { return FormatarNumeroMascara(v.ToDouble(), QStringLiteral(",0.00"), FormatoRegional()); }
// The sign goes before the currency symbol, so the absolute value is formatted and a negative 5
// reads "-R$ 5,00" rather than "R$ -5,00".
QString Moeda(Currency v) {
  const QString n = Numero(v < Currency() ? -v : v);
  return (v < Currency() ? QStringLiteral("-R$ ") : QStringLiteral("R$ ")) + n;
}

// The first W characters, then lines of k blanks and the next W - k characters.
QStringList Quebrar(const QString& texto, int W, int k) {
  QStringList r;
  r << texto.left(W);
  // k must stay below W, or pos would not advance and the loop would not end. With W = 24 and k =
  // 5, characters 0 to 23 fill the first line and each later line takes 19 more.
  for (int pos = W; pos < texto.size(); pos += W - k) r << QString(k, QLatin1Char(' ')) + texto.mid(pos, W - k);
  return r;
}

// Lines of W characters.
QStringList Cortar(const QString& texto, int W) {
  QStringList r;
  for (int pos = 0; pos < texto.size(); pos += W) r << texto.mid(pos, W);
  // An empty text still yields one empty row, so a caller that prints the result keeps its
  // vertical spacing.
  if (r.isEmpty()) r << QString();
  return r;
}

// Manufacturer code 3 marks a station without a receipt printer. The print methods treat that as a
// quiet no-op, not as an error.
bool SemImpressora() { return TConfigIni::GetInstance()->MiniImpressora().Fabricante() == 3; }

TFonteMiniImpressora FonteTitulo() {
  TFonteMiniImpressora f;
  f.Alinhamento = Centralizado;
  f.Densidade = Expandido;
  f.Negrito = true;
  return f;
}

// The day is not zero-padded: 3 May 2026 gives "3 de Maio de 2026".
QString DataExtenso(const QDate& d) {
  return QString::number(d.day()) + QStringLiteral(" de ") + NomeDoMes(d.month(), 0) + QStringLiteral(" de ") +
         QString::number(d.year());
}

// The separators are fixed, so an empty field leaves its comma or hyphen in the text.
QString Endereco(const TPessoaDto& p) {
  return p.Logradouro() + QStringLiteral(", ") + p.Numero() + QStringLiteral(", ") + p.Bairro() + QStringLiteral(", ") +
         p.Cidade() + QStringLiteral("-") + p.Uf();
}

}  // namespace

// Assembles the whole receipt row by row and sends it with one Imprimir call at the end. Without a
// printer it returns silently. Errors end in a dialog here, so the caller gets no sign of whether
// paper came out.
void TVenda::Imprimir() {
  try {
    if (SemImpressora()) return;
    std::unique_ptr<AMiniImpressora> imp = CriarImpressoraVenda();
    if (!imp) return;
    const TVendaDto& v = Venda();
    TFonteMiniImpressora titulo = FonteTitulo();
    TFonteMiniImpressora subtitulo;
    subtitulo.Alinhamento = Centralizado;
    subtitulo.Negrito = true;
    auto add = [&](const QString& t, const TFonteMiniImpressora* f = nullptr) { imp->AddTexto(t, f); };
    auto addTodas = [&](const QStringList& ls) {
      for (const QString& l : ls) add(l);
    };

    imp->AddImagem();
    add(RemoverCaracteresEspeciais(UString::RemoverAcentos(Empresa.RazaoSocial), false));
    const QString cnpj = QStringLiteral("CNPJ: ") + RemoverCaracteresEspeciais(Empresa.CNPJ, true);
    // The phone is right-aligned in whatever width the CNPJ leaves: a left part of 20 characters
    // leaves it 28.
    add(cnpj + PE(QStringLiteral("FONE: ") + UValidadores::FoneImpresso(Empresa.Tel), kLargura - int(cnpj.size())));
    add(QStringLiteral(" "));
    add(Repetir('#', kLargura));
    add(fPagamentoParcial ? QStringLiteral("PAGAMENTO PARCIAL") : QStringLiteral("PEDIDO"), &titulo);
    add(Repetir('#', kLargura));
    const QString numero = QStringLiteral("venda: ") + PreencherEsquerda(QString::number(v.IdVenda), QStringLiteral("0"), 7);
    // "venda: 0000042" takes 14 characters and the date and time are right-aligned in the other
    // 34, which fills the row.
    add(PreencherDireita(numero, QStringLiteral(" "), 14) + PE(FormatarDataHora(QDateTime(v.DtVenda, v.HrVenda)), 34));
    add(QStringLiteral("Não é Válido como cupom fiscal"));
    add(QString());
    // The seller counts as present only with a positive id. The customer block below goes by a
    // non-blank name instead, so a customer typed in without being registered still appears.
    if (v.Vendedor && v.Vendedor->Idpessoa() > 0) {
      addTodas(Quebrar(QStringLiteral("VENDEDOR: ") + v.Vendedor->Razaosocial(), kLargura, 10));
      add(QStringLiteral(" "));
    }
    if (v.Cliente && !v.Cliente->Razaosocial().trimmed().isEmpty()) {
      const TPessoaDto& c = *v.Cliente;
      // The label is 10 characters long, the same as the continuation indent, so a long name
      // continues exactly below its own start, 38 characters to a row.
      addTodas(Quebrar(QStringLiteral("CLIENTE:  ") + c.Razaosocial(), kLargura, 10));
      add(QStringLiteral("CPF:      ") + c.Cpfcnpj());
      // The slash is printed only between two numbers; with a single phone it is left out.
      if (!c.Cel().isEmpty() || !c.Tel().isEmpty())
        add(QStringLiteral("FONES:    ") + c.Cel() + (!c.Cel().isEmpty() && !c.Tel().isEmpty() ? QStringLiteral(" / ") : QString()) +
            c.Tel());
      QString rua = QStringLiteral("RUA: ") + Endereco(c);
      if (!c.Cep().isEmpty()) rua += QStringLiteral(" CEP: ") + c.Cep();
      addTodas(Quebrar(rua, kLargura, 10));
      add(QString());
    }
    add(QStringLiteral("ITENS"), &subtitulo);
    add(QStringLiteral("ITEM PRODUTO"));
    add(QStringLiteral("        QTDE   VAL.UN    ACRE.   DESC.  SUBTOTAL"));
    add(Repetir('=', kLargura));
    for (const auto& l : v.Itens) {
      // Cancelled lines stay in Itens and are passed over here. The number printed is the line's
      // own IdItem, not a running count of the rows shown.
      if (!l->Ativo()) continue;
      // Four digits and a blank make 5, the continuation indent, so a long product name goes on
      // below the product id.
      addTodas(Quebrar(PreencherEsquerda(QString::number(l->IdItem), QStringLiteral("0"), 4) + QLatin1Char(' ') +
                           QString::number(l->IdProduto) + QLatin1Char('-') + l->Nome,
                       kLargura, 5));
      // The columns add up to the full row: 4 + 7 + 2 + 8 + 2 + 7 + 1 + 7 + 2 + 8 = 48. Changing
      // one width means changing another and the heading above. The unit price has three decimals,
      // the other columns two.
      const QString valores = QStringLiteral("    ") + PE(Fixo(l->Qtde, 2), 7) + QStringLiteral("  ") +
                              PE(Fixo(l->ValUn, 3), 8) + QStringLiteral("  ") + PE(Fixo(l->GetVAcrescimoTotal(), 2), 7) +
                              QLatin1Char(' ') + PE(Fixo(l->GetVDescontoTotal(), 2), 7) + QStringLiteral("  ") +
                              PE(Fixo(l->GetTotal(true), 2), 8);
      addTodas(Quebrar(valores, kLargura, 5));
    }
    add(Repetir('-', kLargura));
    add(PE(QStringLiteral("+ACRESCIMO: ") + PE(Moeda(v.GetVAcrescimoTotal()), 12), kLargura));
    add(PE(QStringLiteral("-DESCONTO:  ") + PE(Moeda(v.GetVDescontoTotal()), 12), kLargura));
    // The amounts already paid in advance are added to GetTotal here, while the RESTANTE row below
    // starts from the same GetTotal without them.
    add(PE(QStringLiteral("=TOTAL:     ") + PE(Moeda(v.GetTotal(true, true, true) + v.GetTotalPagoAntecipado()), 12),
           kLargura));
    // Earlier partial payments are listed on the final receipt only. A row is 34 for the
    // description, 2 for the colon and 12 for the amount, so the description is cut at 34.
    if (!fPagamentoParcial) {
      for (const auto& p : v.LstPgtoParcial)
        add(PE(Esquerda(QStringLiteral("ANTECIPADO EM ") + DescricaoDoItem(p->Forma, 0), 34), 34) + QStringLiteral(": ") +
            PE(Moeda(p->Valor), 12));
    }
    // Sums the amounts as printed, including the change added to its line. RESTANTE is calculated
    // from it.
    Currency impresso;
    if (fLstFormaPgto) {
      for (int i = 0; i < fLstFormaPgto->Count(); ++i) {
        const TFormaPgtoDto& l = *fLstFormaPgto->GetObject(i);
        // Tested on the stored value, before any change is added, so a line of zero is left out
        // even if it is the change line.
        if (l.Valor == Currency()) continue;
        // The change is shown on the line it came off: the amount handed over.
        const Currency valor = l.Valor + (i == fLinhaTroco ? fVTroco : Currency());
        // For a sale of 8.33 paid with 10.00 the stored line is 8.33 and the change 1.67: this row
        // shows 10,00 and the TROCO row 1,67.
        add(PE(Esquerda(l.Descricao, 34), 34) + QStringLiteral(": ") + PE(Moeda(valor), 12));
        impresso += valor;
      }
    }
    // A partial payment shows what is still owed, a final one the change. With a total of 100 and
    // 30 paid now, RESTANTE is 70.
    if (fPagamentoParcial)
      add(PE(QStringLiteral("RESTANTE:   ") + PE(Moeda(v.GetTotal(true, true, true) - impresso), 12), kLargura));
    else
      add(PE(QStringLiteral("TROCO:      ") + PE(Moeda(fVTroco), 12), kLargura));
    add(Repetir('#', kLargura));
    add(QStringLiteral("Caixa: ") + QString::number(IdCaixaAtual));
    add(QStringLiteral("Operador: ") + IdOperadorLogado + QLatin1Char(' ') + NomeOperadorLogado);
    add(QString());
    add(QStringLiteral("Não é Válido como cupom fiscal"));
    addTodas(Cortar(TConfigIni::GetInstance()->MiniImpressora().Mensagem(), kLargura));
    // A false result is turned into an exception so that it reaches the same dialog as a printer
    // that throws.
    if (!imp->Imprimir(true)) throw Exception(QStringLiteral("A impressora não imprimiu o pedido."));
  } catch (const std::exception&) {
    Mensagem(QStringLiteral("Erro ao imprimir venda, por favor verifique a impressora"), QStringLiteral("Venda"),
             MB::OK | MB::ICONERROR);
  }
}

// Prints one voucher for each whole unit of each active item, each as a print of its own, through
// a single printer object.
void TVenda::ImprimirPreVenda() {
  try {
    if (SemImpressora()) return;
    std::unique_ptr<AMiniImpressora> imp = CriarImpressoraVenda();
    if (!imp) return;
    const TFonteMiniImpressora titulo = FonteTitulo();
    TFonteMiniImpressora vale;
    vale.Densidade = Expandido;
    vale.Negrito = true;
    for (const auto& l : Venda().Itens) {
      if (!l->Ativo()) continue;
      // Raw() counts ten-thousandths, and the integer division drops the fraction: 3.7 is 37000
      // and gives 3 vouchers, 0.5 is 5000 and gives none.
      const std::int64_t unidades = l->Qtde.Raw() / 10000;
      for (std::int64_t u = 0; u < unidades; ++u) {
        // The printer object is reused, so the rows of the previous voucher must be cleared or
        // they would come out again with this one.
        imp->LimparBuf();
        imp->AddTexto(QStringLiteral("VALE"), &titulo);
        imp->AddTexto(PE(FormatarDataHora(QDateTime::currentDateTime()), kLargura));
        imp->AddTexto(Repetir('#', kLargura));
        // The expanded font is laid out at 24 characters to the row, half of kLargura.
        for (const QString& t : Quebrar(QString::number(l->IdProduto) + QLatin1Char('-') + l->Nome, 24, 5))
          imp->AddTexto(t, &vale);
        // A failure leaves both loops: vouchers already out stay valid paper, and the remaining
        // ones are not tried.
        if (!imp->Imprimir(true)) throw Exception(QStringLiteral("A impressora não imprimiu o vale."));
      }
    }
  } catch (const std::exception&) {
    Mensagem(QStringLiteral("Erro ao imprimir venda, por favor verifique a impressora"), QStringLiteral("Venda"),
             MB::OK | MB::ICONERROR);
  }
}

// The promissory note's text; valor gets the amount (0: nothing to print).
QStringList TVenda::LinhasPromissoria(bool paraECF, Currency& valor) const {
  const TVendaDto& v = *GetDados();
  valor = Currency();
  QDate vencimento;
  if (fLstFormaPgto) {
    for (const auto& l : *fLstFormaPgto) {
      // Only instalments whose fTipoNFCe is 1 or 99 go into the note. Instalments of 45 (type 1),
      // 55 (type 99) and 50 (type 3) give a note of 100.
      if (l->Tipo != TTipoFormaPgto::tfpParcela || (l->fTipoNFCe != 1 && l->fTipoNFCe != 99)) continue;
      valor += l->Valor;
      // One note covers all the counted instalments, so it carries the latest of their due dates.
      if (!vencimento.isValid() || l->Vencimento() > vencimento) vencimento = l->Vencimento();
    }
  }
  QStringList r;
  // The note needs a registered debtor. valor is set back to zero because the callers decide by
  // valor, not by the list, whether there is something to print.
  if (valor <= Currency() || !v.Cliente || v.Cliente->Idpessoa() <= 0) {
    valor = Currency();
    return r;
  }
  const TPessoaDto& c = *v.Cliente;
  // ImprimirPromissoria picks out rows by position: the title must remain the second row and the
  // signature caption the last but one.
  r << Repetir('*', kLargura);
  // The fiscal printer's report receives bare strings, so centring is done with blanks. On the
  // receipt printer the font does it.
  r << (paraECF ? Centralizar(QStringLiteral("NOTA PROMISSORIA"), QStringLiteral(" "), kLargura, true)
                : QStringLiteral("NOTA PROMISSORIA"));
  r << Repetir('*', kLargura) << QString();
  const QString n = QStringLiteral("N: ") + PreencherEsquerda(QString::number(v.IdVenda), QStringLiteral("0"), 7);
  // The number part is 10 characters, which leaves 38 for the due date, right-aligned.
  r << n + PE(QStringLiteral("VENCIMENTO ") + DataExtenso(vencimento), kLargura - int(n.size()));
  r << QStringLiteral("VALOR ") + PE(Numero(valor), kLargura - 6);
  r << QString();
  // Day, year and amount are all spelled out, the amount with true as first argument and the other
  // two with false. The text is cut every 48 characters regardless of words, so a word can run on
  // into the next row.
  r << Cortar(QStringLiteral("A(os) ") + ValorPorExtenso(false, Currency(vencimento.day())) + QStringLiteral(" de ") +
                  NomeDoMes(vencimento.month(), 0) + QStringLiteral(" de ") +
                  ValorPorExtenso(false, Currency(vencimento.year())) +
                  QStringLiteral(" pagar por esta única via de NOTA PROMISSÓRIA a ") + Empresa.RazaoSocial +
                  QStringLiteral(", CPF/CNPJ: ") + Empresa.CNPJ + QStringLiteral(" OU A SUA ORDEM A QUANTIA DE ") +
                  ValorPorExtenso(true, valor) + QStringLiteral(" EM MOEDA CORRENTE DESTE PAIS. "),
              kLargura);
  r << QString();
  r << Cortar(QStringLiteral("PAGAVEL EM: ") + Empresa.Cidade + QStringLiteral(" - ") + Empresa.UF, kLargura);
  r << Cortar(QStringLiteral("EMITENTE:   ") + c.Razaosocial(), kLargura);
  r << QStringLiteral("CPF/CNPJ:   ") + c.Cpfcnpj();
  r << Cortar(QStringLiteral("ENDERECO:   ") + Endereco(c), kLargura);
  r << QString() << QString() << QString();
  r << PE(DataExtenso(v.DtVenda) + QStringLiteral(" ________________________"), kLargura);
  r << (paraECF ? PE(QStringLiteral("assinatura do emitente"), kLargura) : QStringLiteral("assinatura do emitente"));
  r << QString();
  return r;
}

// Prints the note on the receipt printer. It returns silently when there is no amount or no
// printer, before the status window is opened.
void TVenda::ImprimirPromissoria() {
  try {
    Currency valor;
    const QStringList linhas = LinhasPromissoria(false, valor);
    if (valor <= Currency() || SemImpressora()) return;
    std::unique_ptr<AMiniImpressora> imp = CriarImpressoraVenda();
    if (!imp) return;
    Dialogos().MostrarStatus(QStringLiteral("Status do componente Impressora"), QStringLiteral("Imprimindo Promissória..."));
    // Closes the status window on every way out of the block. When an exception is thrown this
    // runs before the handler, so the error dialog does not appear with the status still open.
    struct Fechar {
      ~Fechar() { Dialogos().FecharStatus(); }
    } fechar;
    TFonteMiniImpressora titulo = FonteTitulo();
    titulo.DuplaAltura = true;
    TFonteMiniImpressora direita;
    direita.Alinhamento = ADireita;
    imp->AddImagem();
    for (int i = 0; i < linhas.size(); ++i) {
      // Positions fixed by LinhasPromissoria: title second, signature caption last but one,
      // followed by an empty row.
      const bool eTitulo = i == 1;
      const bool eAssinatura = i == linhas.size() - 2;
      imp->AddTexto(linhas[i], eTitulo ? &titulo : eAssinatura ? &direita : nullptr);
    }
    if (!imp->Imprimir(false)) throw Exception(QStringLiteral("A impressora não imprimiu a promissória."));
  } catch (const std::exception&) {
    Mensagem(QStringLiteral("Erro ao imprimir promissoria, por favor verifique a impressora"), QStringLiteral("Venda"),
             MB::OK | MB::ICONERROR);
  }
}

// Sends the same note to the fiscal printer as a management report. A negative printer setting
// means the station has none, and the note goes to the receipt printer instead.
void TVenda::ImprimirPromissoriaECF() {
  if (TConfigIni::GetInstance()->ECF().Impressora() < 0) {
    ImprimirPromissoria();
    return;
  }
  try {
    Currency valor;
    const QStringList linhas = LinhasPromissoria(true, valor);
    if (valor <= Currency()) return;
    Dialogos().MostrarStatus(QStringLiteral("Status do componente Impressora"), QStringLiteral("Imprimindo Promissória..."));
    struct Fechar {
      ~Fechar() { Dialogos().FecharStatus(); }
    } fechar;
    // Throws when no report routine is installed, which the handler below turns into the error
    // dialog.
    ImprimirRelatorioGerencialVenda(linhas, QStringLiteral("NOTA PROMISSORIA"));
  } catch (const std::exception&) {
    Mensagem(QStringLiteral("Erro ao imprimir promissoria, por favor verifique a impressora"), QStringLiteral("Venda"),
             MB::OK | MB::ICONERROR);
  }
}

// Prints a card receipt and says whether it can be considered done. A station without a printer
// answers true, since false makes the callers ask about printing again.
bool TVenda::ImprimirTEFRotina(const QString& NumeroControle) {
  try {
    if (SemImpressora()) return true;
    std::unique_ptr<AMiniImpressora> imp = CriarImpressoraVenda();
    if (!imp) return true;
    imp->SetLinhaALinha(true);
    // With no TEF object or no receipt text the list is empty; nothing is sent and that is not a
    // failure.
    const QStringList linhas = TEFGlobal ? TEFGlobal->GetImpressao(NumeroControle) : QStringList();
    for (const QString& l : linhas) imp->AddTexto(l.isEmpty() ? QStringLiteral(" ") : l);
    if (!linhas.isEmpty() && !imp->Imprimir(true)) throw Exception(QStringLiteral("A impressora não imprimiu o comprovante."));
    // With a spooler the result depends on the operator: the calling thread is held for three
    // seconds, then the question is asked. Any answer but yes returns false, like a failed print
    // but without the error dialog.
    if (imp->Spooler()) {
      QThread::sleep(3);
      return Mensagem(QStringLiteral("Impressão ocorreu normalmente?"), QStringLiteral("TEF"), MB::YESNO | MB::ICONQUESTION) ==
             IDYES;
    }
    return true;
  } catch (const std::exception&) {
    Mensagem(QStringLiteral("Erro de Conexão com a Impressora."), QStringLiteral("TEF"), MB::OK | MB::ICONERROR);
    return false;
  }
}

bool TVenda::ImprimirComprovanteTEF(const QString& NumeroControle) { return ImprimirTEFRotina(NumeroControle); }
bool TVenda::ImprimirReimpressaoTEF() { return ImprimirTEFRotina(QString()); }
bool TVenda::ImprimirCancelamentoTEF() { return ImprimirTEFRotina(QString()); }

// The two fields answer different questions. HasError tells that the print failed; Value tells
// that no further attempt is wanted. Printed gives Value true and HasError false; failed and to be
// repeated gives false and true; failed and given up gives true and true. A caller that needs to
// know whether the receipt came out must read HasError.
TReturnBoolean TVenda::ImprimirTEF(const QString& NumeroControle) {
  TReturnBoolean r;
  r.Value = ImprimirComprovanteTEF(NumeroControle);
  r.HasError = !r.Value;
  if (!r.Value && !PerguntarReimpressaoTEF()) r.Value = true;
  return r;
}

// Does nothing unless the TEF side accepts the reprint. After that it prints until one attempt
// succeeds or the operator declines another.
void TVenda::ReimprimirTEF() {
  if (!TEFGlobal || !TEFGlobal->ReimpressaoCupom()) return;
  if (ImprimirReimpressaoTEF()) return;
  while (PerguntarReimpressaoTEF()) {
    if (ImprimirReimpressaoTEF()) return;
  }
}
