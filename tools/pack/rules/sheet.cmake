# The rules of the sheet product.
