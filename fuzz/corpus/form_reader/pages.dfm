object Form1: TFuzzForm
  Width = 400
  object PageControl1: TPageControl
    Align = alClient
    object TabSheet1: TTabSheet
      PageControl = PageControl1
      object Memo1: TMemo
        Align = alClient
        ScrollBars = ssBoth
        Lines = ('one' 'two')
      end
    end
  end
  object TCoolBar
    Bands = <
      item
        MinHeight = 22
      end>
    object TToolBar
      object TToolButton
        Caption = 'x'
      end
    end
  end
end
