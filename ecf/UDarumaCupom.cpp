// TDaruma: the fiscal coupon, the CCD, the management report, withdrawals
// and supplies, the drawer, the rate and payment tables and the footer
// programmes.
#include "core/UQuery.h"
#include "core/UString.h"
#include "devices/uDarumaFrameWork.h"
#include "ecf/UDarumaFrameWorkFuncoes.h"
#include "ecf/UECFTexto.h"
#include "sale/records/uDtoFormaPgto.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QFile>

using ECFTexto::A;

namespace {

// 1234,5 -> "1.234,50".
QString Milhares(Currency valor) {
  QString t = valor.ToString(2);
  const bool negativo = t.startsWith(QLatin1Char('-'));
  if (negativo) t.remove(0, 1);
  const int virgula = int(t.indexOf(QLatin1Char(',')));
  for (int i = virgula - 3; i > 0; i -= 3) t.insert(i, QLatin1Char('.'));
  return negativo ? QLatin1Char('-') + t : t;
}

// Name, CPF and address as the library takes them.
void Consumidor(QString& Nome, QString& CPF, QString& Endereco) {
  Nome = Esquerda(Nome, 30).trimmed();
  CPF = Esquerda(CPF, 20).trimmed();
  Endereco = Esquerda(Endereco, 79).trimmed();
  if (Endereco.size() < 3) Endereco.clear();
}

}  // namespace

bool TDaruma::AbreCupomFiscal() {
  return Guarda("AbreCupomFiscal", [&] {
    try {
      const bool aberto = ChamarDaruma("iCFAbrirPadrao_ECF_Daruma") == 1;
      VerificarRetorno(-12);
      return aberto;
    } catch (const std::exception& e) {
      const QString m = MensagemDe(e);
      try {
        if (m == QLatin1String("CCD aberto"))
          FecharCCD();
        else if (m == QLatin1String("RG aberto"))
          ChamarDaruma("iRGFechar_ECF_Daruma");
      } catch (const std::exception&) {
        // The original failure is what the caller must see.
      }
      throw;
    }
  });
}

bool TDaruma::LancaItem(const QString& sCodigo, const QString& sDescricao, const QString& sTributacao,
                        const QString& sUnd, const QString& sArredTrunc, Currency nQuantidade, Currency nVrUnitario,
                        Currency nVrAcrecimo, Currency nVrDesconto) {
  return Guarda("LancaItem", [&] {
    VerificarRetorno(ChamarDaruma("regAlterarValor_Daruma", "ECF\\ArredondarTruncar", A(sArredTrunc).constData()));
    const QByteArray qtd = A(nQuantidade.ToString(3));
    const QByteArray preco = A(nVrUnitario.ToString(3));
    const QByteArray codigo = A(PreencherEsquerda(sCodigo, QStringLiteral("0"), 13));
    const bool desconto = nVrDesconto > Currency();
    const QByteArray tipo = desconto ? "D$" : "A$";
    const QByteArray valor = A((desconto ? nVrDesconto : nVrAcrecimo).ToString(2));
    return ChamarDaruma("iCFVender_ECF_Daruma", A(sTributacao).constData(), qtd.constData(), preco.constData(),
                        tipo.constData(), valor.constData(), codigo.constData(), A(sUnd).constData(),
                        A(sDescricao).constData()) == 1;
  });
}

bool TDaruma::FinalizaCupom(Currency nAcrecimo, Currency nDesconto, const TListaFormaPgto& Pagamentos,
                            const QString& Nome, const QString& Endereco, const QString& CPF,
                            const QString& Mensagem) {
  return Guarda("FinalizaCupom", [&] {
    QString nome = Nome, cpf = CPF, endereco = Endereco;
    Consumidor(nome, cpf, endereco);
    if (cpf.size() > 10)
      VerificarRetorno(ChamarDaruma("iCFIdentificarConsumidor_ECF_Daruma", A(nome).constData(),
                                    A(endereco).constData(), A(cpf).constData()));
    const bool acrescimo = nAcrecimo > Currency();
    VerificarRetorno(ChamarDaruma("iCFTotalizarCupom_ECF_Daruma", acrescimo ? "A$" : "D$",
                                  A((acrescimo ? nAcrecimo : nDesconto).ToString(2)).constData()));
    for (const auto& p : Pagamentos) {
      if (p->Valor == Currency()) continue;
      VerificarRetorno(ChamarDaruma("iCFEfetuarPagamentoFormatado_ECF_Daruma", A(p->Descricao).constData(),
                                    A(Milhares(p->Valor)).constData()));
    }
    VerificarRetorno(ChamarDaruma("iCFEncerrarConfigMsg_ECF_Daruma", A(Mensagem).constData()));
    return true;
  });
}

bool TDaruma::CancelaCupomFiscal() {
  return Guarda("CancelaCupomFiscal", [&] { return ChamarDaruma("iCFCancelar_ECF_Daruma") == 1; });
}

bool TDaruma::PCCancItem(const QString& sItem) {
  return Guarda("PCCancItem", [&] {
    return ChamarDaruma("iCFCancelarItem_ECF_Daruma", A(PreencherEsquerda(sItem, QStringLiteral("0"), 2)).constData()) == 1;
  });
}

bool TDaruma::CupomFiscalAberto() {
  return Guarda("CupomFiscal", [&] {
    QByteArray buffer(1, ' ');
    int status = 0;
    VerificarRetorno(ChamarDaruma("rCFVerificarStatus_ECF_Daruma", buffer.data(), &status));
    return buffer.left(1) != "0";
  });
}

Currency TDaruma::GetTotalCupom() {
  return Guarda("GetTotalCupom", [&] {
    QByteArray buffer(14, ' ');
    if (ChamarDaruma("rCFSubTotal_ECF_Daruma", buffer.data()) != 1) return Currency();
    bool ok = false;
    const Currency c = Currency::FromString(AnsiParaTexto(buffer).trimmed(), &ok);
    if (!ok) throw Exception(QStringLiteral("O subtotal \"%1\" não é um número.").arg(AnsiParaTexto(buffer).trimmed()));
    return Currency::FromRaw(c.Raw() / 100);
  });
}

Currency TDaruma::GetTotalLiquidoItem() {
  return Guarda("GetTotalLiquidoItem", [&] {
    bool ok = false;
    const Currency c = Currency::FromString(Info(62, 11).trimmed(), &ok);
    return ok ? Currency::FromRaw(c.Raw() / 100) : Currency();
  });
}

bool TDaruma::AbreCCD(const QString& Pagamento, int QtdeParcelas, int COO, Currency ValorPagamento,
                      const QString& CPF, const QString& Nome, const QString& Endereco) {
  return Guarda("AbreCCD", [&] {
    QString nome = Nome, cpf = CPF, endereco = Endereco;
    Consumidor(nome, cpf, endereco);
    VerificarRetorno(ChamarDaruma("iCCDAbrir_ECF_Daruma", A(DescricaoDoItem(Pagamento, 0)).constData(),
                                  A(PreencherEsquerda(QString::number(QtdeParcelas), QStringLiteral("0"), 2)).constData(),
                                  A(QString::number(COO)).constData(), A(ValorPagamento.ToString(2)).constData(),
                                  A(cpf).constData(), A(nome).constData(), A(endereco).constData()));
    return true;
  });
}

bool TDaruma::ImprimirCCD(const QString& Arquivo) {
  return Guarda("ImprimirCCD", [&] {
    const int r = ChamarDaruma("iCCDImprimirArquivo_ECF_Daruma", QFile::encodeName(Arquivo).constData());
    VerificarRetorno(r);
    return r == 1;
  });
}

bool TDaruma::FecharCCD() {
  return Guarda("FecharCCD", [&] { return ChamarDaruma("iCCDFechar_ECF_Daruma") == 1; });
}

bool TDaruma::Imprimir2ViaCCD() {
  try {
    VerificarRetorno(ChamarDaruma("iCCDSegundaVia_ECF_Daruma"));
    return true;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("Daruma: Erro ao Imprimir 2 Via do CCD"), e));
  }
}

bool TDaruma::AbrirGaveta() {
  return Guarda("AbrirGaveta", [&] { return ChamarDaruma("eAbrirGaveta_ECF_Daruma") == 1; });
}

void TDaruma::Sangria(Currency valor, const QString& Operador, const QString& FormaPg) {
  Guarda("Sangria", [&] {
    VerificarRetorno(ChamarDaruma("iSangria_ECF_Daruma", A(valor.ToString(2)).constData(),
                                  A(QStringLiteral("Operador: ") + Operador + QLatin1Char('\r') + FormaPg).constData()));
  });
}

void TDaruma::Suprimento(Currency valor, const QString& Operador, const QString& FormaPg) {
  Guarda("Suprimeto", [&] {
    VerificarRetorno(ChamarDaruma("iSuprimento_ECF_Daruma", A(valor.ToString(2)).constData(),
                                  A(QStringLiteral("Operador: ") + Operador + QLatin1Char('\r') + FormaPg).constData()));
  });
}

void TDaruma::RelatorioGerencial(const QString& nome, const QStringList& texto) {
  Guarda("RelatorioGerencial", [&] {
    ChamarDaruma("iRGFechar_ECF_Daruma");
    QByteArray nomes(360, ' ');
    ChamarDaruma("rLerRG_ECF_Daruma", nomes.data());
    if (!AnsiParaTexto(nomes).contains(nome))
      ChamarDaruma("confCadastrar_ECF_Daruma", "RG", A(nome).constData(), ";");
    ChamarDaruma("iRGAbrir_ECF_Daruma", A(nome).constData());
    for (const QString& linha : texto)
      if (!linha.isEmpty()) VerificarRetorno(ChamarDaruma("iRGImprimirTexto_ECF_Daruma", A(linha).constData()));
    VerificarRetorno(ChamarDaruma("iRGFechar_ECF_Daruma"));
  });
}

int TDaruma::GetCER(const QString& NomeRG, QChar Separador) {
  return Guarda("GetCER", [&] {
    ChamarDaruma("iRGFechar_ECF_Daruma");
    QByteArray buffer(360, ' ');
    ChamarDaruma("rLerRG_ECF_Daruma", buffer.data());
    const QString nomes = AnsiParaTexto(buffer);
    const int posicao = int(nomes.indexOf(NomeRG));
    // A report the printer does not know has no counter.
    if (NomeRG.isEmpty() || posicao < 0) return 0;
    const int indice = int(nomes.left(posicao).count(Separador));
    const QString contador = Info(44, 80).mid(indice * 4, 4).trimmed();
    bool ok = false;
    const int valor = contador.toInt(&ok);
    if (!ok) throw Exception(QStringLiteral("O contador \"%1\" não é um número.").arg(contador));
    return valor;
  });
}

QStringList TDaruma::GetFormasPagamento() {
  return Guarda("GetFormasPagamento", [&] {
    QByteArray buffer(275, ' ');
    VerificarRetorno(ChamarDaruma("rLerMeiosPagto_ECF_Daruma", buffer.data()));
    QStringList r;
    for (const QString& peca : (AnsiParaTexto(buffer).trimmed() + QLatin1Char(';')).split(QLatin1Char(';')))
      if (!peca.isEmpty()) r << peca;
    return r;
  });
}

void TDaruma::PreencheAliquotas(TQuery& dsTabela, const QString& campoCodigo, const QString& campoDescricao,
                                const QString& campoOrdem) {
  Guarda("PreencheAliquotas", [&] {
    QByteArray buffer(150, ' ');
    VerificarRetorno(ChamarDaruma("rLerAliquotas_ECF_Daruma", buffer.data()));
    int ordem = 0;
    for (QString s : (AnsiParaTexto(buffer).trimmed() + QLatin1Char(';')).split(QLatin1Char(';'))) {
      if (s.isEmpty()) continue;
      if (s.mid(1, 4) == QLatin1String("0000") || s.contains(QLatin1Char('S'))) continue;
      ++ordem;
      if (s.size() < 5) s.remove(0, 1);
      AcrescentarSeFalta(dsTabela, campoCodigo, s, true,
                         {{campoOrdem, PreencherEsquerda(QString::number(ordem), QStringLiteral("0"), 2)},
                          {campoCodigo, s},
                          {campoDescricao, s}});
    }
  });
}

bool TDaruma::GetMinasLegal() {
  return Guarda("GetMinasLegal", [&] {
    QByteArray buffer(100, ' ');
    ChamarDaruma("regRetornaValorChave_DarumaFramework", "ECF", "CF\\MinasLegal", buffer.data());
    return AnsiParaTexto(buffer).trimmed() == QLatin1String("1");
  });
}

bool TDaruma::GetCupomMania() {
  return Guarda("GetCupomMania", [&] {
    QByteArray buffer(100, ' ');
    ChamarDaruma("regRetornaValorChave_DarumaFramework", "ECF", "CF\\CupomMania", buffer.data());
    return AnsiParaTexto(buffer).trimmed() == QLatin1String("1");
  });
}

void TDaruma::SetMinasLegal(bool Ativa) {
  Guarda("SetMinasLegal",
         [&] { VerificarRetorno(ChamarDaruma("regAlterarValor_Daruma", "ECF\\CF\\MinasLegal", Ativa ? "1" : "0")); });
}

void TDaruma::SetCupomMania(bool Ativa) {
  Guarda("SetCupomMania",
         [&] { VerificarRetorno(ChamarDaruma("regAlterarValor_Daruma", "ECF\\CF\\CupomMania", Ativa ? "1" : "0")); });
}
